/*
 * Prepares, updates and serializes the settings that single game modes add to a battle.
 * Definitions used in play are held as pointers, while the Describe methods list ids or
 * serializable copies in their place. The setters update both forms together, and the Init methods
 * turn the stored ids back into pointers. After loading, Init therefore has to run before those
 * pointers are used.
 */
#include "battle/modes/ModeBattleConfigs.h"

#include <utility>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

void CrusadeGameRoundEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, units);
}

void CrusadeBattleConfig::Init(const Universe& universe, const GameConfig& gameConfig) {
    // In bot mode nothing is looked up, so the pointers and derived numbers keep the values they
    // had.
    if (botMode) {
        return;
    }

    crusadeConfiguration = universe.crusadeConfiguration;
    const CrusadeConfig* crusade = gameConfig.crusades ? gameConfig.crusades->GetCrusade(crusadeProgressId) : nullptr;
    // Each lookup passes a null on to the next, so an unknown crusade, tier or set ends in a null
    // encounter instead of a crash. maxSacrifices then changes only if the tier was found.
    const CrusadeTierConfig* tierConfig = crusade ? crusade->GetTier(tier) : nullptr;
    const CrusadeSetConfig* setConfig = tierConfig ? tierConfig->GetSet(set) : nullptr;
    if (tierConfig) {
        maxSacrifices = tierConfig->maxUnits;
    }
    crusadeEncounterConfig = setConfig ? setConfig->GetEncounter(encounterIndex) : nullptr;
    if (crusadeEncounterConfig) {
        // The crusades need no null test here, because an encounter can only have been found
        // through them.
        sacrificerBaseHealth = gameConfig.crusades->GetSacrificerHpFromPower(crusadeEncounterConfig->power);
    }
    serializedUnlockedUnits.OnLoaded(gameConfig);
}

// The level designed for the encounter wins; otherwise the crusade's base level is used. The
// result is null when neither is there, which callers have to expect.
const Level* CrusadeBattleConfig::GetLevel() const {
    if (crusadeEncounterConfig && crusadeEncounterConfig->crusadeLevel &&
        crusadeEncounterConfig->crusadeLevel->designedLevelAsset) {
        return crusadeEncounterConfig->crusadeLevel->designedLevelAsset;
    }
    return crusadeConfiguration ? crusadeConfiguration->crusadeBaseLevel : nullptr;
}

void CrusadeBattleConfig::SetUnlockedUnits(const std::vector<UnitConfig>& unitConfigs) {
    serializedUnlockedUnits = SerializableUnitConfigs(unitConfigs);
}

void CrusadeBattleConfig::Describe(Archive& archive) {
    // maxSacrifices, sacrificerBaseHealth and the looked-up pointers are not listed; Init works
    // them out again from the ids and numbers that are.
    GRIX_FIELDS(archive, crusadeProgressId, tier, set, encounterIndex, willSpawnTombstones, sacrificedUnits,
                serializedUnlockedUnits, botMode);
}

void GuildChallengeBattleConfig::Describe(Archive& archive) {
    // The running state is not listed, so the damage totals are not stored with these settings.
    GRIX_FIELDS(archive, offensiveFortification, archerConfig, defensiveFortificationEnemyLevel,
                offensiveFortificationEnemyLevel);
}

void SerializableSpawnerModifier::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spawnerTag, newUnitId);
}

void GuildBossBattleConfig::Init(const Universe& universe) {
    // Cleared first so that a second Init does not add every modifier twice.
    spawnPointModifiers.clear();
    for (const SerializableSpawnerModifier& serialized : serializedSpawnPointModifiers) {
        spawnPointModifiers.push_back({serialized.spawnerTag, universe.GetUnit(serialized.newUnitId)});
    }
    weakspotReplacement = universe.GetUnit(weakspotReplacementId);
}

void GuildBossBattleConfig::SetSpawnPointModifiers(std::vector<SpawnerModifier> modifiers) {
    spawnPointModifiers = std::move(modifiers);
    serializedSpawnPointModifiers.clear();
    // Reads the member, because the parameter was moved from above.
    for (const SpawnerModifier& modifier : spawnPointModifiers) {
        // A modifier without a unit is kept with an empty id, so both lists have the same length
        // and order.
        serializedSpawnPointModifiers.push_back(
            {modifier.spawnerTag, modifier.newUnit ? modifier.newUnit->data.id : std::string()});
    }
}

void GuildBossBattleConfig::SetWeakspotReplacement(const UnitType* unitType) {
    // Passing null clears the pointer and the id together, so no old id is left to be saved.
    weakspotReplacement = unitType;
    weakspotReplacementId = unitType ? unitType->data.id : std::string();
}

void GuildBossBattleConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, absorbBuffStrength, strengthBuffStrength, encounterLevelIncreasePerTurnPercent,
                maxTurnsReduction, serializedSpawnPointModifiers, weakspotReplacementId);
}

void TreasureCavesEncounterState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, currentScore, scoreFromSmallUrn, scoreFromMediumUrn, scoreFromLargeUrn, baselineDamageDealt,
                totalAvailableScore);
}

void TreasureCavesBattleConfig::Init(const GameConfig& gameConfig) {
    lootUnit = gameConfig.GetUnit(lootUnitId, true);
}

void TreasureCavesBattleConfig::SetLootUnit(const UnitTypeConfig* unitType) {
    lootUnit = unitType;
    lootUnitId = unitType ? unitType->id : std::string();
}

void TreasureCavesBattleConfig::Describe(Archive& archive) {
    // Unlike the guild challenge, the state is listed here, so the score so far is stored with the
    // settings.
    GRIX_FIELDS(archive, lootUnitId, scoreItemIds, targetScore, smallUrnScore, mediumUrnScore, largeUrnScore,
                determinePowerScaleMode, state);
}

void TreasureHuntEncounterState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, currentScore, scoreFromGnomeHits, scoreFromGnomeKill, scoreFromUnitHits, scoreFromBaselineHits,
                baselineDamageDealt);
}

void TreasureHuntBattleConfig::Init(const GameConfig& gameConfig) {
    lootUnit = gameConfig.GetUnit(lootUnitId, true);
}

void TreasureHuntBattleConfig::SetLootUnit(const UnitTypeConfig* unitType) {
    // Only the id is serialized, so setting the pointer alone would lose the unit on saving.
    lootUnit = unitType;
    lootUnitId = unitType ? unitType->id : std::string();
}

void TreasureHuntBattleConfig::Describe(Archive& archive) {
    // The loot unit appears only by its id and needs Init to become a pointer again; the score and
    // damage in the state are stored as they stand.
    GRIX_FIELDS(archive, targetScore, lootUnitId, scoreItemId, state);
}

void BossArenaBattleConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreMode, scalePercentPerTurn);
}

}  // namespace grix
