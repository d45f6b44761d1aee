#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "core/time/TimeManager.h"

namespace grix {

struct Reward;
struct SchedulerConfig;

/// The reward from a position on.
struct PositionRewardProgressionData {
    int position = 0;
    std::shared_ptr<const Reward> reward;
};

/// How the player did in one period.
struct PeriodResultProgressionData {
    int season = 0;
    int leagueIndex = 0;
    int highestPosition = 0;
    std::shared_ptr<const Reward> reward;
    DateTime endTime;

    bool HasEnded(DateTime serverNow) const { return endTime <= serverNow; }
    void Set(const PeriodResultProgressionData& other) { *this = other; }
};

/// A repeating period whose end rewards the player's position, in the arena or on a leaderboard.
/// Not saved: every state from the server builds it anew.
struct PeriodProgressionData {
    std::shared_ptr<const SchedulerConfig> scheduler;
    /// By rising position.
    std::vector<PositionRewardProgressionData> positionRewards;
    /// Oldest first.
    std::vector<PeriodResultProgressionData> results;
    std::optional<DateTime> rewardsStartTime;

    const std::vector<PositionRewardProgressionData>& GetPositionRewards() const { return positionRewards; }
    /// -1 when no reward covers the position.
    int GetRewardTierForPosition(int64_t position) const;
    std::shared_ptr<const Reward> GetRewardForRewardTier(int tier) const;
    std::shared_ptr<const Reward> GetRewardForPosition(int64_t position) const;

    bool HasPeriodResults() const { return !results.empty(); }
    const PeriodResultProgressionData* GetFirstPeriodResult() const;
    const PeriodResultProgressionData* GetLastPeriodResult() const;
    const PeriodResultProgressionData* GetNextClaimablePeriodResult(
        DateTime serverNow = TimeManager::ServerTimeUtc()) const;
    const PeriodResultProgressionData* GetCurrentPeriodResult(DateTime serverNow = TimeManager::ServerTimeUtc()) const;
    /// Replaces the result that ends at the same time, or appends.
    void UpdatePeriodResult(const std::optional<PeriodResultProgressionData>& result);
};

}  // namespace grix
