/*
 * Names the members of the encounter requests for an Archive, one Describe per record, in the
 * order they are handed over. Records nest: a completion hands over lootData, whose lootEvents
 * hand over their params, and may carry levelPlayData, which holds one UnitPlayDataDto for each of
 * four unit colours. A member added to a struct in the header stays out of the archive until it is
 * named here too.
 */
#include "messages/requests/events/EncounterRequests.h"

#include "base/Archive.h"

namespace grix {

// locationId and the two offline seeds are std::optional, so an unset seed stays distinct from a
// seed of 0.
void StartEncounterRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, levelId, encounterIndex, gameRoundId, offlineGameplaySeed, offlineUnitLootSeed,
                encounterSetId, liveEventId, buffIds, spellIds, startLocationInfo);
}

void AutoWinEncounterRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, liveEventId, encounterIndex, buffIds, startEncounterInfo);
}

void CompleteEncounterEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, units);
}

void CompleteCrusadeLocationDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerHp, sacrificer, enemies);
}

void UnitKilledLootEventParams::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, unitLevel);
}

// A run of equal kills is one entry with a count, so three level 5 units of one id killed in a row
// give amount 3.
void UnitKilledLootEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lootEventType, params, amount);
}

void LootDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lootEvents);
}

void UnitPlayDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, wallsCreated, unitsMatched, unitsMerged, unitsDiscarded, bigUnitsMatched, bigUnitsMerged);
}

// s, m, e and u may be unset, while the four colour records are plain members and exist with zero
// counts even when nothing was counted.
void LevelPlayDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, levelId, turnsPlayed, heroHpLeft, enemyHpLeft, damageDealt, secondsPlayed, egpUsed,
                levelEndReason, spellsUsed, wallsCreated, unitsMatched, unitsMerged, unitsDiscarded, reinforcementsUsed,
                bigUnitsMatched, bigUnitsMerged, enemiesKilled, heroUnitsKilled, movesPlayed, colorBombsCreated,
                tlMatched, heroHp, heroLevel, numSpamInputs, numMoveWrongTutorials, numInvalidDropsInTutorial,
                numInvalidDropsOnFullColumn, numCancelledMoves, numInvalidReinforce, maxTurnsReached, enemyStartHp,
                enemyMaxHp, playerLineupPower, enemyPower, autoplayUsed, minSpeed, maxSpeed, s, m, e, u,
                redUnitPlayData, yellowUnitPlayData, greenUnitPlayData, purpleUnitPlayData);
}

void CompleteEncounterRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, gameRoundId, damageDealt, score, events, lootData, levelPlayData, crusade);
}

// Names the same eight members as the completion but puts levelPlayData before lootData, so a
// member added to one list usually belongs in the other.
void FailEncounterRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, gameRoundId, damageDealt, score, events, levelPlayData, lootData, crusade);
}

void RaidLocationRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, encounterIndex, lineup);
}

void UnlockLocksAtLocationRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId);
}

}  // namespace grix
