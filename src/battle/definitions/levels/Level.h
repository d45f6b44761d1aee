#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/definitions/IntroSetup.h"
#include "battle/definitions/levels/GameEndConditions.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "core/math/Fix64.h"
#include "engine/assets/LazyAsset.h"
#include "engine/math/Vector.h"

namespace grix {

struct BaselineDefinition;
struct GameChangerDefinition;
struct LevelBackground;
struct Location;
struct Tutorial;

/// The plain rules of a level.
struct LevelData {
    /// The moves of one particular turn.
    struct MovesTurn {
        /// Counts from 1.
        int turn = 0;
        int moves = 0;
        /// The player has any number of moves, until all their units are charging.
        bool endWhenAllUnitsMatched = false;

        void Describe(Archive& archive);
    };

    std::string id;
    bool bossLevel = false;
    /// Below 1, the default of `GameLogicConfig`.
    int movesPerTurn = -1;
    std::vector<MovesTurn> moveTurns;
    GameEndConditions gameEndConditions;
    bool playerCanCrit = true;
    bool canUseHeroSkills = true;

    bool hideHpFromHud = false;
    bool hideEnemyHpFromHud = false;
    bool hidePlayerHpFromHud = false;
    bool hideMovesFromHud = false;

    int reinforcementPool = 24;
    int enemyReinforcementPool = 24;
    /// Reinforcements are called by themselves at the start of each turn.
    bool autoReinforceGameBoard = false;
    bool disablePlayerWavesIfCompleted = false;
    bool disableFirstReinforce = false;
    /// Reinforcements choose their columns in the player's favour.
    bool kindReinforceColums = false;
    bool banReinforceMatches = false;

    /// A bot plays the enemy side as a player would.
    bool aiBattle = false;
    /// Two people play on one device.
    bool localPvp = false;
    /// The enemy has the player's units.
    bool enemyMirrorUnits = false;

    void Describe(Archive& archive);
};

/// How strong a level is for an encounter of some power.
struct LevelPowerScale {
    int power = 0;
    int enemyHp = 0;
    int enemyLevel = 0;
    /// In percent.
    int lootScaling = 100;

    void Describe(Archive& archive);
};

/// Makes one type of unit stronger or weaker than the rest of its side.
struct UnitDifficulty {
    const UnitType* type = nullptr;
    int enemyLevelAdjustment = 0;
    /// The adjustment is a percentage of the level, not a number of levels.
    bool isPercent = false;

    void Describe(Archive& archive);
};

struct LevelCrusadeData {
    /// The column in which the sacrificer starts; -1 for the usual one.
    int sacrificerXPosOverride = -1;

    void Describe(Archive& archive);
};

/// A figure that appears only in a boss intro.
struct BossIntroSpawnUnits {
    AssetBundleBlueprintReference unitToSpawnBlueprint;
    float spawnDelay = 0;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
    bool spawnUnitShadow = false;

    void Describe(Archive& archive);
};

/// A designed battlefield: both grids with their waves, how it scales and ends, and how it is presented.
struct Level : ZTContentAsset {
    LevelData data;
    /// The player's side.
    GridDefinition gridDefinition;
    GridDefinition enemyGridDefinition;
    /// Null for the catalogue's default.
    const BaselineDefinition* playerBaseline = nullptr;
    const BaselineDefinition* enemyBaseline = nullptr;
    Fix64 playerBaselineOffset;
    Fix64 enemyBaselineOffset;
    /// Null for the standard rules of the game mode, if it has any.
    const GameChangerDefinition* gameChanger = nullptr;
    LevelCrusadeData crusadeData;

    // Strength
    /// By rising power.
    std::vector<LevelPowerScale> powerScaling;
    std::vector<LevelPowerScale> powerScalingTreasureHunt;
    std::vector<UnitDifficulty> enemyUnitAdjustments;
    std::vector<UnitDifficulty> playerUnitAdjustments;
    /// Units that the level places on the player's side are weaker than its enemies.
    bool legacyPlayerSideUnitScaling = true;

    // The line-up
    /// The elements that it must bring.
    std::vector<UnitElement> playerUnitColors;
    std::vector<UnitElement> optionalPlayerUnitColors;
    std::vector<const UnitType*> forcedUnitsInLineup;
    std::vector<int> forcedRanksInLineup;

    // Before the battle
    /// Term keys.
    std::string name;
    std::string mission;
    AssetBundleReference icon;
    AssetBundleBlueprintReference iconBlueprint;
    AssetBundleBlueprintReference customDescriptionBlueprint;
    bool hideCustomDescriptionIfLevelCompleted = false;
    AssetBundleBlueprintReference preGameMenuBossBlueprint;
    AssetBundleBlueprintReference festivalBossIconBlueprintReference;
    /// What the player must have reached for the level's boss event.
    LazyAsset<Location> bossEventRequiredLocation;

    // During the battle
    LazyAsset<Tutorial> tutorial;
    bool alwaysShowTutorial = false;
    LazyAsset<LevelBackground> levelBackground;
    AssetBundleReference gmcc;
    /// Presented as the level begins.
    const UnitType* introUnit = nullptr;
    std::vector<std::string> rainbowTrollNames;
    bool hideEnemyTiles = false;
    float cameraRestingDistance = 0;

    // The boss's intro and outro
    float bossIntroDuration = 0;
    AssetBundleReference bossEstablishingCameraAnimClip;
    AssetBundleReference bossCameraAnimationClip;
    AssetBundleReference bossOutroCameraAnimClip;
    AssetBundleBlueprintReference bossIntroEffectsReference;
    AssetBundleBlueprintReference bossIntroBossLabel;
    std::string bossIntroBossLabelText;
    float bossIntroBossLabelDelay = 0;
    float bossIntroBossLabelYPos = 0;
    AssetBundleReference bossIntroMusic;
    AssetBundleBlueprintReference bossCameraOverlay;
    int bossSpawnAnimationIndex = 0;
    std::vector<BossIntroSpawnUnits> bossIntroSpawnUnits;
    std::vector<IntroSetup::Dialog> bossIntroStartDialogs;
    std::vector<IntroSetup::Dialog> bossIntroPreGameDialogs;
    std::vector<IntroSetup::Dialog> bossIntroAnimationDialogs;
    std::vector<IntroSetup::Dialog> bossOutroDialogs;

    std::string GetDisplayName() const;
    std::string GetMission() const;
    /// Null for a type that the level leaves as it is.
    const UnitDifficulty* GetUnitLevelAdjustment(const UnitType* unitType, Side side) const;
    std::optional<LevelPowerScale> GetPowerScale(int power, bool treasureHunt) const;
    /// Interpolates between the rows, and extrapolates beyond them. Needs two rows at least.
    static std::optional<LevelPowerScale> GetPowerScale(std::span<const LevelPowerScale> rows, int power);

    void Describe(Archive& archive) override;
};

}  // namespace grix
