#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/levels/GameEndConditions.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/flow/SerializableUnitConfigs.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/tuning/BuffConfig.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/hero/HeroStats.h"

namespace grix {

struct GridDefinition;
struct StartEncounterContext;
struct UnitLootNodeOverrides;

/// The features of the board that the player has unlocked.
struct BattleUnlocks {
    bool delete_ = true;
    /// 2 x 2 units.
    bool large = true;
    bool wall = true;
    bool colorBomb = true;
    /// The T and L forms.
    bool TL = true;

    void SetAllUnlocked() { *this = {}; }
    void Describe(Archive& archive);
};

/// What changes during a battle and is never saved.
struct BattleValues {
    /// Scales the enemy's levels when above 0.
    float enemyLevelScale = -1;
};

/// What decides the loot of killed enemies.
struct BattleLootConfig {
    int lootSeed = 0;
    /// Absent until the player's loot state is known.
    std::optional<LootCalculatorContext> lootCalculatorContext;
    std::optional<MaxLootConfigDto> maxLoot;
    /// Saved by unit and loot node ids.
    std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides;

    /// Finds the loot nodes of overrides that were read.
    void Init(const GameConfig& gameConfig);
    void Describe(Archive& archive);

private:
    /// The overrides as read, until `Init` finds their nodes.
    std::optional<OrderedMap<std::string, std::vector<std::string>>> readUnitLootNodeOverrides;
};

/// Everything that a battle starts from, and so the heart of a replay. Built for an encounter or read from a replay,
/// then initialised once. During the battle its spells, the player's line-up, the enemy level scale and the state of
/// its mode change.
struct BattleConfig {
    BattleConfig() = default;
    BattleConfig(SerializableUnitConfigs playerUnits, SerializableUnitConfigs opponentUnits, int enemyLevel);

    /// Resolves everything that is not saved. A missing id leaves a null and does not stop it.
    void Init(const Universe& universe, const GameConfig& gameConfig);
    void InitUnits(const GameConfig& gameConfig);
    static void InitSpells(std::vector<SpellConfig>& spells, const GameConfig& gameConfig);
    /// A configuration that shares nothing that a battle changes with this one.
    std::shared_ptr<BattleConfig> DeepCopy() const;

    // Units

    const std::vector<UnitConfig>& playerUnits() const { return serializedPlayerUnits.unitConfigs; }
    const std::vector<UnitConfig>& opponentUnits() const { return serializedOpponentUnits.unitConfigs; }
    /// Null for a type that the side did not bring. Valid until the line-up changes.
    const UnitConfig* GetUnitConfig(const UnitTypeConfig* unitType, Side side) const;
    const UnitTypeConfig* GetPlayerUnitType(UnitElement element) const;
    void RemovePlayerUnit(const UnitTypeConfig* unitType);
    void AddPlayerUnit(const UnitConfig& unitConfig);
    void AddPlayerUnits(const std::vector<UnitConfig>& unitConfigs);

    // Levels

    /// The level at which a unit of this type spawns on this side.
    int GetUnitLevel(const UnitType* unitType, Side side) const;
    void SetEnemyLevelScale(float scale) { battleValues.enemyLevelScale = scale; }
    int GetEnemyLevel() const { return ScaleEnemyLevel(enemyLevel); }
    int GetEnemyLevelUnscaled() const { return enemyLevel; }
    int ScaleEnemyLevel(int unscaledLevel) const;

    // Spells

    /// Null for a slot that does not exist or holds nothing castable.
    const SpellConfig* GetSpell(Side side, int index) const;
    /// True when that was the last charge, and the slot's default spell has taken its place.
    bool ConsumeSpellCharge(Side side, int index);

    const GridDefinition& GetGridDefinition(Side side) const;
    bool IsPlayerSpecialBuffEffectEnabled(SpecialBuffEffect effect) const;

    void Describe(Archive& archive);

    GameMode gameMode = GameMode::Campaign;
    // Each is null outside its own mode
    std::shared_ptr<CrusadeBattleConfig> crusade;
    std::shared_ptr<GuildChallengeBattleConfig> guildChallenge;
    std::shared_ptr<GuildBossBattleConfig> guildBoss;
    std::shared_ptr<TreasureHuntBattleConfig> treasureHunt;
    std::shared_ptr<TreasureCavesBattleConfig> treasureCaves;
    std::shared_ptr<BossArenaBattleConfig> bossArena;

    bool training = false;
    bool tutorialEncounter = false;
    bool isIntro = false;
    BattleUnlocks battleUnlocks;
    std::string levelId;
    std::string locationId;
    int encounterIndex = 0;
    /// Levels whose grids replace the level's own: fortifications, and the enemies of a skill tutorial.
    std::string overridePlayerGridDefinitionLevelId;
    std::string overrideEnemyGridDefinitionLevelId;
    int power = 0;
    Rarity rarity = Rarity::Common;
    std::shared_ptr<StartEncounterContext> startEncounterContext;

    int battleSeed = 0;
    int playerStartHp = 0;
    int enemyMaxHp = -1;
    int enemyStartHp = -1;
    /// A coin flip decides who starts.
    bool randomSideStarts = false;
    /// The moves of the very first turn, unless the level sets them.
    int movesAtStart = 3;
    GameEndConditions gameEndConditions;
    bool disablePlayerWaves = false;
    int reinforcementPool = 0;
    int enemyReinforcementPool = 0;

    std::string enemyAiId;
    bool enemyAiCanMakeWalls = false;

    /// The total level of the hero's gear.
    int playerEquipmentLevel = 0;
    HeroStats playerHeroStats;
    HeroStats enemyHeroStats;
    SpecialBuffEffect playerSpecialBuffEffects = SpecialBuffEffect::None;
    SpecialBuffEffect enemySpecialBuffEffects = SpecialBuffEffect::None;
    /// By slot.
    std::vector<SpellConfig> playerHeroSpells;
    std::vector<SpellConfig> opponentHeroSpells;
    /// What takes a slot when its charges run out.
    std::vector<SpellConfig> defaultSpells;

    /// In percent.
    int lootScaling = 100;
    BattleLootConfig lootConfig;

    bool showBossIntro = false;
    bool showBossOutro = false;

    // Set by `Init`
    const Level* level = nullptr;
    const Level* overridePlayerGridDefinitionLevel = nullptr;
    const Level* overrideEnemyGridDefinitionLevel = nullptr;
    BattleValues battleValues;
    /// The types of the two line-ups, in their order.
    std::vector<const UnitTypeConfig*> playerUnitTypes;
    std::vector<const UnitTypeConfig*> opponentUnitTypes;

private:
    int enemyLevel = 0;
    SerializableUnitConfigs serializedPlayerUnits;
    SerializableUnitConfigs serializedOpponentUnits;
};

}  // namespace grix
