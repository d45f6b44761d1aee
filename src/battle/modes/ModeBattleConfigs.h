#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/SerializableUnitConfigs.h"
#include "content/guilds/FortificationConfig.h"

// What each game mode adds to a BattleConfig: the settings that its encounter fills in before the battle, and a
// `state` in which its rules count during the battle.
namespace grix {

struct CrusadeConfiguration;
struct CrusadeEncounterConfig;
struct Level;
struct UnitType;
struct Universe;

GRIX_ENUM(CrusadeGameRoundEventType, SacrificeUnits, ReplaceUnits, KillBox, ClaimBox, BuyEgp);

struct CrusadeGameRoundEvent {
    CrusadeGameRoundEventType type = CrusadeGameRoundEventType::SacrificeUnits;
    /// Unit ids.
    std::vector<std::string> units;

    void Describe(Archive& archive);
};

struct CrusadeEncounterState {
    std::vector<CrusadeGameRoundEvent> events;
    bool tombstoneSpawned = false;
    bool creatureBoxSpawned = false;
    bool helSacrificed = false;
    bool raraSpawned = false;
    int numUnitsSacrificed = 0;
    int numUnitsRevived = 0;
    int numCoinsDropped = 0;
};

struct CrusadeBattleConfig {
    /// Resolves what is not saved. Does nothing in `botMode`.
    void Init(const Universe& universe, const GameConfig& gameConfig);
    /// The encounter's own level, else the crusades' base level.
    const Level* GetLevel() const;
    /// The units that may be drafted.
    const std::vector<UnitConfig>& unlockedUnits() const { return serializedUnlockedUnits.unitConfigs; }
    void SetUnlockedUnits(const std::vector<UnitConfig>& unitConfigs);

    void Describe(Archive& archive);

    std::string crusadeProgressId;
    int tier = 0;
    int set = 0;
    int encounterIndex = 0;
    bool willSpawnTombstones = false;
    /// Unit ids.
    std::vector<std::string> sacrificedUnits;
    bool botMode = false;

    // Not saved
    CrusadeEncounterState state;
    const CrusadeConfiguration* crusadeConfiguration = nullptr;
    const CrusadeEncounterConfig* crusadeEncounterConfig = nullptr;
    int sacrificerBaseHealth = 0;
    int maxSacrifices = 0;

private:
    SerializableUnitConfigs serializedUnlockedUnits;
};

struct GuildChallengeEncounterState {
    int defensiveFortificationDamage = 0;
    int offensiveFortificationDamage = 0;
    bool archerSpawned = false;
    bool timeoutForfeit = false;

    void Reset() { *this = {}; }
};

struct GuildChallengeBattleConfig {
    int offensiveFortification = 0;
    std::optional<ArcherConfig> archerConfig;
    /// The levels of the units that the two fortifications place.
    int defensiveFortificationEnemyLevel = 0;
    int offensiveFortificationEnemyLevel = 0;

    /// Not saved.
    GuildChallengeEncounterState state;

    void Describe(Archive& archive);
};

/// Has the spawners with a tag bring another unit.
struct SpawnerModifier {
    std::string spawnerTag;
    const UnitType* newUnit = nullptr;
};

struct SerializableSpawnerModifier {
    std::string spawnerTag;
    std::string newUnitId;

    void Describe(Archive& archive);
};

struct GuildBossBattleConfig {
    /// Resolves the saved unit ids.
    void Init(const Universe& universe);
    void SetSpawnPointModifiers(std::vector<SpawnerModifier> modifiers);
    void SetWeakspotReplacement(const UnitType* unitType);

    void Describe(Archive& archive);

    int absorbBuffStrength = 0;
    int strengthBuffStrength = 0;
    int encounterLevelIncreasePerTurnPercent = 0;
    int maxTurnsReduction = 0;

    // Written through the setters, which keep the saved ids in step
    std::vector<SpawnerModifier> spawnPointModifiers;
    const UnitType* weakspotReplacement = nullptr;

private:
    std::vector<SerializableSpawnerModifier> serializedSpawnPointModifiers;
    std::string weakspotReplacementId;
};

struct TreasureCavesEncounterState {
    int currentScore = 0;
    int scoreFromSmallUrn = 0;
    int scoreFromMediumUrn = 0;
    int scoreFromLargeUrn = 0;
    int baselineDamageDealt = 0;
    int totalAvailableScore = 0;

    void Describe(Archive& archive);
};

struct TreasureCavesBattleConfig {
    void Init(const GameConfig& gameConfig);
    void SetLootUnit(const UnitTypeConfig* unitType);

    void Describe(Archive& archive);

    /// The unit whose loot is dropped as score. Written through its setter.
    const UnitTypeConfig* lootUnit = nullptr;
    std::vector<std::string> scoreItemIds;
    int targetScore = 0;
    int smallUrnScore = 0;
    int mediumUrnScore = 0;
    int largeUrnScore = 0;
    bool determinePowerScaleMode = false;
    TreasureCavesEncounterState state;

private:
    std::string lootUnitId;
};

struct TreasureHuntEncounterState {
    int currentScore = 0;
    int scoreFromGnomeHits = 0;
    int scoreFromGnomeKill = 0;
    int scoreFromUnitHits = 0;
    int scoreFromBaselineHits = 0;
    int baselineDamageDealt = 0;

    void Describe(Archive& archive);
};

struct TreasureHuntBattleConfig {
    void Init(const GameConfig& gameConfig);
    void SetLootUnit(const UnitTypeConfig* unitType);

    void Describe(Archive& archive);

    int targetScore = 0;
    /// The unit whose loot is dropped as score. Written through its setter.
    const UnitTypeConfig* lootUnit = nullptr;
    std::string scoreItemId;
    TreasureHuntEncounterState state;

private:
    std::string lootUnitId;
};

struct BossArenaEncounterState {
    int currentScore = 0;
};

struct BossArenaBattleConfig {
    bool scoreMode = false;
    /// How much stronger the enemies get with each turn of the player.
    int scalePercentPerTurn = 0;

    /// Not saved.
    BossArenaEncounterState state;

    void Describe(Archive& archive);
};

}  // namespace grix
