#pragma once

#include <optional>
#include <vector>

#include "messages/common/RewardResultDto.h"
#include "messages/state/LeaderboardDtos.h"
#include "messages/state/PvpStateDto.h"

namespace grix {

class Archive;

/// The refusal of a bought refresh of the arena's duels when no other opponent is there to offer: nothing is charged.
inline constexpr const char* kNoNewPvpOpponents = "no_new_opponents";

/// The answer to "GET_PVPS_3".
struct GetPvpEncountersResponseDto {
    std::optional<PvpStateDto> pvpState;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_PVP_TIER_REWARD_3" and "CLAIM_PVP_SEASON_END_REWARD_2".
struct ClaimPvpRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_PVP_PERIOD_RESULT".
struct ClaimPvpPeriodRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;
    std::vector<PeriodResultDto> periodResults;

    void Describe(Archive& archive);
};

/// A season-end reward with the PvP state that follows it.
struct ClaimPvpSeasonEndRewardResponseDto {
    std::optional<PvpStateDto> pvpState;
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "GET_PVP_LEADERBOARD_2".
struct GetPvpLeaderboardResponseDto {
    std::optional<PvpLeaderboardDto> leaderboard;

    void Describe(Archive& archive);
};

/// The answer to "GET_PVP_TROPHY_LEADERBOARD".
struct GetPvpTrophyLeaderboardResponseDto {
    std::optional<PvpTrophyLeaderboardDto> leaderboard;

    void Describe(Archive& archive);
};

/// The answer to "GET_LEADERBOARD_2".
struct GetLeaderboardResponseDto {
    std::optional<PvpLeaderboardDto> leaderboard;

    void Describe(Archive& archive);
};

/// The answer to "GET_LEADERBOARD_STATE".
struct GetLeaderboardStateResponseDto {
    std::optional<LeaderboardPlayerStateDto> leaderboard;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_LEADERBOARD_REWARD".
struct ClaimLeaderboardRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_PERIOD_RESULT".
struct ClaimPeriodResultResponseDto {
    std::optional<RewardResultDto> rewardResult;
    std::vector<PeriodResultDto> periodResults;

    void Describe(Archive& archive);
};

}  // namespace grix
