/*
 * Gives the archive the fields of the arena and leaderboard answers. Four of them call their field
 * leaderboard, but the type behind it varies: PvpLeaderboardDto for two, PvpTrophyLeaderboardDto
 * for the trophy answer and LeaderboardPlayerStateDto for the state answer. Both period claims
 * pair one optional rewardResult with a list of periodResults.
 */
#include "messages/responses/PvpResponses.h"

#include "base/Archive.h"

namespace grix {

void GetPvpEncountersResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pvpState);
}

void ClaimPvpRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void ClaimPvpPeriodRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult, periodResults);
}

void ClaimPvpSeasonEndRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pvpState, rewardResult);
}

void GetPvpLeaderboardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboard);
}

void GetPvpTrophyLeaderboardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboard);
}

void GetLeaderboardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboard);
}

void GetLeaderboardStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboard);
}

void ClaimLeaderboardRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void ClaimPeriodResultResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult, periodResults);
}

}  // namespace grix
