#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/schedules/SchedulerConfig.h"
#include "messages/config/RewardConfigDto.h"

namespace grix {

class GameConfig;
struct Reward;

/// One run of a reward schedule, as the server laid it out: one reward in each slot of a scheduler, taken in order. A
/// missed slot is not made up.
struct RewardSchedulePeriodProgressionData {
    /// Also the index of the next reward.
    int numClaimedRewards = 0;
    /// By the client's clock, like `lastClaimedTime`.
    DateTime startTime;
    int rewardScheduleTier = 0;
    std::string schedulerId;
    std::vector<RewardConfigDto> rewardConfigDtos;
    DateTime lastClaimedTime;

    // Resolved by InitModel. When the content lacks the scheduler, the period has no length.
    std::vector<std::shared_ptr<const Reward>> rewards;
    std::shared_ptr<const SchedulerConfig> scheduler;

    void InitModel(const GameConfig& gameConfig);

    const std::shared_ptr<const SchedulerConfig>& GetScheduler() const { return scheduler; }
    DateTime GetStartTime() const { return startTime; }
    /// The length of one slot.
    TimeSpan GetDuration() const;
    DateTime GetEndTime() const;
    // At its very end a period is no longer active, and has not ended yet.
    bool IsActive(DateTime serverNow) const;
    bool HasEnded(DateTime serverTime) const { return GetEndTime() < serverTime; }

    static int GetSlot(TimeSpan timeSinceStart, TimeSpan slotLength);
    /// Starts over after the last reward.
    int GetSlot(DateTime serverNow) const;
    TimeSlot GetTimeSlot(DateTime serverTime) const;

    bool AllRewardsClaimed() const;
    /// Logs an error and gives null outside the list.
    std::shared_ptr<const Reward> GetReward(int scheduledRewardIndex) const;
    void SetClaimed(int newNumClaimedRewards, DateTime claimedTime);
    bool CanClaimScheduledReward(DateTime serverNow) const;

    void Describe(Archive& archive);
};

/// A reward schedule, such as the daily login bonus. Owned by RewardSchedulesProgressionData.
struct RewardScheduleProgressionData {
    /// When the player last closed the popup without claiming, by the client's clock.
    DateTime lastDismissedTime;
    /// Absent between periods.
    std::optional<RewardSchedulePeriodProgressionData> period;

    void InitModel(const GameConfig& gameConfig);
    void Reset() { period.reset(); }
    void SetDismissed(DateTime dismissedTime) { lastDismissedTime = dismissedTime; }

    bool CanClaimScheduledReward(DateTime serverNow) const;
    bool HasScheduleEnded(DateTime serverNow) const;
    /// Drops a period that has ended, and returns whether it did.
    bool TryEndSchedule(DateTime serverNow);

    void Describe(Archive& archive);
};

}  // namespace grix
