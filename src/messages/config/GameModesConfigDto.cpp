/*
 * Lists the fields of the game-mode records for the archive and checks treasure-hunt tiers.
 * GameModesConfigDto is the root and holds one section per mode. Caves, crusades and bounties
 * share a shape of tiers, then sets, then encounters, with rewards on sets and encounters.
 * Treasure hunts stop at tiers, which carry their own score target and power.
 */
#include "messages/config/GameModesConfigDto.h"

#include "base/Archive.h"

namespace grix {

void TreasureCavesEncounterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, reward);
}

void TreasureCavesSetConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, levelId, encounterPower, scoreTarget, encounters, reward);
}

void TreasureCavesTierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, visualId, sets);
}

// startEncounterCooldown appears here and again in TreasureCavesConfigDto; both are passed on, and
// nothing here decides which one applies.
void TreasureCaveConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rarity, availabilityLock, lineupRestrictions, tiers, scoreItemIds, lootToScoreFactor,
                lootUnitId, simulationAvailableSet, startEncounterCooldown, startEncounterProductId);
}

void TreasureCavesConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaves, startEncounterCooldown);
}

// Refers to its level by crusadeLevelId, while the level records themselves are listed once in
// CrusadesConfigDto.
void CrusadeEncounterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeLevelId, power, rarity, reward);
}

void CrusadeSetConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, reward, encounters);
}

void CrusadeTierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sets, maxUnits);
}

void CrusadeConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tiers, startCrusadeCooldown, startEncounterCooldown, startEncounterLockCooldown,
                availabilityLock, startEncounterProductId, extraCreatureBoxProductId, hpRefillProductId, egpProductId,
                extraRewardProductId, creatureBoxItemId, spinItemId, rarity, currencyItemId);
}

void CrusadeLevelConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, boss, winAfterTurns, initialSpawnDelay, spawnInterval, designedLevel, waveLevels);
}

// Holds the levels beside the crusades, not inside them, so encounters of different crusades can
// name the same level.
void CrusadesConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusades, startEncounterCooldown, levels);
}

// Requires a score target of at least 1 and a power above 0: a target of 1 with power 0 fails. The
// tier and its reward are not checked and nothing is logged. Describe does not call this, so
// passing a tier through the archive does not validate it.
bool TreasureHuntTierDto::Validate() const {
    return scoreTarget >= 1 && encounterPower > 0;
}

void TreasureHuntTierDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, scoreTarget, encounterPower, firstTimeTierUpReward);
}

void TreasureHuntConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHuntProgressId, treasureHuntGroupId, rarity, tiers);
}

void TreasureHuntsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHuntConfigs);
}

// Unlike a crusade encounter, this one names no level and has no rarity; the rarity sits on the
// bounty as a whole.
void BountyEncounterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, reward, power);
}

void BountySetConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounters, reward);
}

void BountyTierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sets);
}

void BountyConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rarity, availabilityLock, tiers, startEncounterProductId);
}

void BountiesConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bounties);
}

void GameModesConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaves, guildBoss, guildChallenge, pvp, crusades, treasureHunts, bounties);
}

}  // namespace grix
