#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "messages/state/LeaderboardDtos.h"
#include "progress/leaderboards/PeriodProgressionData.h"

namespace grix {

class GameConfig;

GRIX_ENUM(LeaderboardRewardState, None, Active, Claimable, Claimed);

/// The reward down to a position, or down to a share of the participants.
struct LeaderboardRewardConfig {
    std::optional<int> positionAbsolute;
    std::optional<int> positionPercentage;
    std::shared_ptr<const Reward> reward;
};

/// A stretch of a leaderboard at whose end the player's position earns a reward.
struct LeaderboardRewardScheduleData {
    std::string rewardScheduleId;
    /// From 0.
    int64_t position = 0;
    int64_t score = 0;
    int64_t numParticipants = 0;
    std::vector<LeaderboardRewardConfigDto> positionRewards;
    std::optional<RewardConfigDto> claimableReward;
    bool finalPositionFixed = false;
    bool claimed = false;
    DateTime finalPositionAvailableOn;
    DateTime endsOn;
    bool mainSchedule = false;
    /// Not saved, so each run asks again.
    std::optional<DateTime> lastUpdated;

    void Describe(Archive& archive);

    /// Tells this end of the leaderboard from its others.
    std::string GetCacheId(std::string_view leaderboardId) const;
    LeaderboardRewardState GetLeaderboardRewardState() const;
    std::vector<LeaderboardRewardConfig> GetLeaderboardRewardConfigs(const GameConfig& gameConfig) const;
};

/// The player's standing on one leaderboard.
struct LeaderboardProgressionData {
    std::string leaderboardId;
    /// Not saved.
    std::optional<PeriodProgressionData> period;
    std::vector<LeaderboardRewardScheduleData> leaderboardRewardSchedules;

    void Describe(Archive& archive);

    // A miss is logged and gives null.
    LeaderboardRewardScheduleData* GetMainLeaderboardScheduleData();
    const LeaderboardRewardScheduleData* GetMainLeaderboardScheduleData() const;
    LeaderboardRewardScheduleData* GetLeaderboardRewardScheduleData(std::string_view scheduleId);
    const LeaderboardRewardScheduleData* GetLeaderboardRewardScheduleData(std::string_view scheduleId) const;

    void UpdatePositionsForMainLeaderboard(int64_t score, int64_t position, int64_t participants,
                                           std::optional<DateTime> lastUpdated);
    void UpdatePositions(std::string_view scheduleId, int64_t score, int64_t position, int64_t participants,
                         std::optional<DateTime> lastUpdated);

    bool ShouldRefresh(std::optional<TimeSpan> cacheDuration, DateTime clientNow) const;
    void SetNeedsRefresh();

    /// The first reward that covers the position, or -1. `percent` receives the top share that the player is in.
    static int GetRewardIndexForPosition(int64_t position, int64_t participants,
                                         const std::vector<LeaderboardRewardConfig>& rewards, int& percent);

private:
    bool HasSchedulesOrWarn() const;
    static void DoUpdatePositionForLeaderboard(int64_t score, int64_t position, int64_t participants,
                                               std::optional<DateTime> lastUpdated,
                                               LeaderboardRewardScheduleData* schedule);
};

}  // namespace grix
