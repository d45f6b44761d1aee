#include "progress/schedules/RewardScheduleProgressionData.h"

#include <cmath>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/parser/RewardReaders.h"
#include "core/logging/ZTLogger.h"
#include "core/time/TimeManager.h"

namespace grix {

void RewardSchedulePeriodProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numClaimedRewards, startTime, rewardScheduleTier, schedulerId);
    archive.Field("rewards", rewardConfigDtos);
    GRIX_FIELDS(archive, lastClaimedTime);
}

void RewardSchedulePeriodProgressionData::InitModel(const GameConfig& gameConfig) {
    scheduler = gameConfig.GetScheduler(schedulerId);
    rewards.clear();
    for (const RewardConfigDto& config : rewardConfigDtos) {
        rewards.push_back(GameConfigParser::GetReward(gameConfig, config, "daily reward"));
    }
}

TimeSpan RewardSchedulePeriodProgressionData::GetDuration() const {
    return scheduler != nullptr ? scheduler->openDuration : TimeSpan::Zero();
}

DateTime RewardSchedulePeriodProgressionData::GetEndTime() const {
    return startTime + GetDuration() * static_cast<int64_t>(rewards.size());
}

bool RewardSchedulePeriodProgressionData::IsActive(DateTime serverNow) const {
    return startTime <= serverNow && serverNow < GetEndTime();
}

int RewardSchedulePeriodProgressionData::GetSlot(TimeSpan timeSinceStart, TimeSpan slotLength) {
    if (slotLength.TotalSeconds() <= 0) {
        return 0;
    }
    return static_cast<int>(std::trunc(timeSinceStart.TotalSeconds() / slotLength.TotalSeconds()));
}

int RewardSchedulePeriodProgressionData::GetSlot(DateTime serverNow) const {
    const int slot = GetSlot(serverNow - startTime, GetDuration());
    return rewards.empty() ? slot : slot % static_cast<int>(rewards.size());
}

TimeSlot RewardSchedulePeriodProgressionData::GetTimeSlot(DateTime serverTime) const {
    return SchedulerConfig::GetSchedulerSlot(scheduler.get(), serverTime);
}

bool RewardSchedulePeriodProgressionData::AllRewardsClaimed() const {
    return numClaimedRewards >= static_cast<int>(rewards.size());
}

std::shared_ptr<const Reward> RewardSchedulePeriodProgressionData::GetReward(int scheduledRewardIndex) const {
    if (scheduledRewardIndex < 0 || scheduledRewardIndex >= static_cast<int>(rewards.size())) {
        ZTLogger::LogError("Index out of bounds, trying to get reward index {}", scheduledRewardIndex);
        return nullptr;
    }
    return rewards[static_cast<size_t>(scheduledRewardIndex)];
}

void RewardSchedulePeriodProgressionData::SetClaimed(int newNumClaimedRewards, DateTime claimedTime) {
    numClaimedRewards = newNumClaimedRewards;
    lastClaimedTime = claimedTime;
}

bool RewardSchedulePeriodProgressionData::CanClaimScheduledReward(DateTime serverNow) const {
    return !AllRewardsClaimed() && IsActive(serverNow) &&
           !GetTimeSlot(serverNow).InSlot(TimeManager::ConvertToServerTime(lastClaimedTime));
}

void RewardScheduleProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lastDismissedTime, period);
}

void RewardScheduleProgressionData::InitModel(const GameConfig& gameConfig) {
    if (period) {
        period->InitModel(gameConfig);
    }
}

bool RewardScheduleProgressionData::CanClaimScheduledReward(DateTime serverNow) const {
    return period && period->CanClaimScheduledReward(serverNow);
}

bool RewardScheduleProgressionData::HasScheduleEnded(DateTime serverNow) const {
    return period && period->HasEnded(serverNow);
}

bool RewardScheduleProgressionData::TryEndSchedule(DateTime serverNow) {
    if (!HasScheduleEnded(serverNow)) {
        return false;
    }
    period.reset();
    return true;
}

}  // namespace grix
