/*
 * Passes player and guild rankings, and the rewards tied to them, through an Archive. Each ranking
 * names its lists of rows as plain members and the row type has its own Describe, so a column is
 * added in one place for every list of that row type.
 */
#include "messages/state/LeaderboardDtos.h"

#include "base/Archive.h"

namespace grix {

void PvpLeaderboardPlayerDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, displayName, pvpTitleId, rating, position, avatarId);
}

void PvpLeaderboardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, myRank, myPoints, numParticipants, topPlayersLocalGroup, topPlayersTopGroup, local,
                topPlayersOpponentData);
}

void PvpTrophyLeaderboardPlayerDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, displayName, pvpTitleId, pvpTotalPoints, position, avatarId, pvpTrophies);
}

void PvpTrophyLeaderboardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, myRank, top, local);
}

void LeaderboardRewardConfigDto::Describe(Archive& archive) {
    // Both position members are passed, whichever is filled. A reader finds out how the rank is
    // given by testing which optional holds a value.
    GRIX_FIELDS(archive, positionAbsolute, positionPercentage, reward);
}

void LeaderboardRewardScheduleDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, finalPositionFixed, rewardScheduleId, rank, score, numParticipants, claimed, mainSchedule,
                lastUpdatedOn, finalPositionAvailableOn, endsOn, reward, rewards);
}

void LeaderboardPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId, period, rewardSchedules);
}

void LeaderboardsPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboards);
}

void GuildSeasonLeaderboardGuildDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, guildName, guildTag, guildIcon, country, position, tierReached, setReached,
                bossDamageDealtOnLastSet, crystalDamageDealtOnLastSet, numSetsOnTierReached, tierReachedVisualsId,
                loopIndex);
}

void GuildSeasonLeaderboardDto::Describe(Archive& archive) {
    // previousWinners is a list of lists of the same row type as top and local, so a change to the
    // row also reaches past winners.
    GRIX_FIELDS(archive, guildId, guildPosition, top, local, previousWinners);
}

}  // namespace grix
