/*
 * Names the members of the encounter answers for an Archive, with the mode-specific parts in
 * records of their own below gameMode. Start and completion use different mode records, which
 * share only treasureHunt.
 */
#include "messages/responses/EncounterResponses.h"

#include "base/Archive.h"

namespace grix {

void StartEncounterGameModeStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHunt);
}

void StartEncounterResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameplaySeed, unitLootSeed, persistentHp);
    // The key "e" differs from the member name, so this member needs its own Field call. It stands
    // between two GRIX_FIELDS lists to keep its place in the order.
    archive.Field("e", requestReplay);
    GRIX_FIELDS(archive, droppableUnitIds, buffIds, raidState, gameMode);
}

void PvpCompleteEncounterStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, newPosition, positionBasedBuffs, periodResult);
}

void LeaderboardParticipantDetailsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rank, score, numParticipants, leaderboardId, lastUpdatedOn, periodResult);
}

void CompleteEncounterGameModeStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHunt, highScores, pvp, leaderboardDetails);
}

void CompleteEncounterResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, outOfTime, rewardResult, gameMode, inGameLootItems);
}

void AutoWinEncounterResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult, gameMode, raidState, buffIds, power);
}

void RaidLocationResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, raidState, rewardResult);
}

}  // namespace grix
