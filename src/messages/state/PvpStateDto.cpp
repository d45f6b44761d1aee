/*
 * Names the fields of the PvP structs for the archive, with PvpStateDto as the root for season,
 * leagues, opponents and periods. Nearly all fields are passed; the exceptions are those that the
 * client fills from the content, which are left out of their lists on purpose.
 */
#include "messages/state/PvpStateDto.h"

#include "base/Archive.h"

namespace grix {

void PvpOpponentDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, displayName, avatar, pvpTitleId, rating, level, lineup, units, spells, buffIds,
                position, equipment);
}

void PvpEncounterDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ratingGain, ratingLoss, reducedRatingLoss, opponent);
}

void PvpSeasonStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, topTierStartRating, seasonStartedOn, seasonEndOn, nextSeasonStartsOn,
                pvpSeasonConfigId);
}

void PvpSeasonEndReward::Describe(Archive& archive) {
    GRIX_FIELDS(archive, reward);
}

void PvpSeasonResultDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, newRating, finalRating, finalTier, finalPoints, finalPosition, numPlayers, trophyId,
                finalTitleId, titleUpgraded, seasonReward, newLeagueIndex, finalLeagueIndex, hasClaimed);
}

void PvpStatsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, highestRating, highestLeague, highestClaimedTierForLeague, highestClaimedTier);
}

// config is not named, so it has to be filled by the client after a state arrives. Adding it here
// would mix content into the player state.
void PvpLeagueSeasonEndPosition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pvpLeagueSeasonEndPositionId, position);
}

// aiConfig, tiers and positionBuffs are left out for the same reason as config above, so code that
// needs them must run after the client has filled them.
void PvpLeagueDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leagueVisualId, overPositionPromoted, underPositionDemoted, idealSize,
                leagueSeasonEndPositions);
}

void EligibleForPvpTierReward::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tierIndex, reward);
}

void PvpPositionRewardConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, reward);
}

void PeriodResultDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, leagueIndex, highestPosition, reward, endTime);
}

void PeriodStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scheduler, rewards, results, positionRewardStartTime);
}

void PvpStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rating, score, titleId, pvpEncounters, encounterSetId, season, seasonResults, pvpStats,
                leagueIndex, group, playerPosition, actualGroupSize, leaguesVersion, pvpLeagues, tierReward, period);
}

}  // namespace grix
