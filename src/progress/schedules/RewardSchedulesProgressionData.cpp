#include "progress/schedules/RewardSchedulesProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/settings/Locks.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"

namespace grix {

using UserProgress::Subscription;

void RewardSchedulesProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardSchedules, subscriptions);
}

void RewardSchedulesProgressionData::InitModel() {
    subscriptionsCache.clear();
    for (const SubscriptionDto& subscription : subscriptions) {
        AddCachedSubscription(subscription);
    }
    for (auto& [id, schedule] : rewardSchedules) {
        schedule.InitModel(Content());
    }
}

void RewardSchedulesProgressionData::Reset(bool resetUnsyncedValues) {
    ResetSubscriptions();
    if (resetUnsyncedValues) {
        rewardSchedules.clear();
        return;
    }
    for (auto& [id, schedule] : rewardSchedules) {
        schedule.Reset();
    }
}

void RewardSchedulesProgressionData::ResetSubscriptions() {
    subscriptions.clear();
    subscriptionsCache.clear();
}

RewardScheduleProgressionData* RewardSchedulesProgressionData::GetRewardScheduleProgressionData(
    const std::string& rewardScheduleId) {
    return rewardSchedules.Find(rewardScheduleId);
}

RewardScheduleProgressionData* RewardSchedulesProgressionData::GetDailyLoginBonusRewardScheduleProgressionData() {
    return GetRewardScheduleProgressionData(dailyLoginBonusRewardScheduleId);
}

void RewardSchedulesProgressionData::GetOrAddRewardScheduleProgressionData(
    const std::string& rewardScheduleId, std::optional<RewardSchedulePeriodProgressionData> period) {
    RewardScheduleProgressionData& schedule = rewardSchedules[rewardScheduleId];
    schedule.period = std::move(period);
    if (schedule.period) {
        schedule.period->InitModel(Content());
    }
}

void RewardSchedulesProgressionData::Remove(const std::string& rewardScheduleId) {
    rewardSchedules.erase(rewardScheduleId);
}

bool RewardSchedulesProgressionData::DailyRewardsUnlocked() const {
    const Locks* locks = Content().locks.get();
    return locks == nullptr || LockProgression::IsUnlocked(Root(), locks->dailyLoginBonus);
}

bool RewardSchedulesProgressionData::CanClaimScheduledReward(DateTime serverNow,
                                                             const RewardScheduleProgressionData* schedule) const {
    return DailyRewardsUnlocked() && schedule != nullptr && schedule->CanClaimScheduledReward(serverNow);
}

bool RewardSchedulesProgressionData::CanClaimDailyLoginBonus() const {
    return CanClaimScheduledReward(TimeManager::ServerTimeUtc(), rewardSchedules.Find(dailyLoginBonusRewardScheduleId));
}

bool RewardSchedulesProgressionData::ShouldShowDailyReward(DateTime serverNow,
                                                           const RewardScheduleProgressionData* schedule) const {
    if (schedule == nullptr || !schedule->period) {
        return false;
    }
    const DateTime dismissed = TimeManager::ConvertToServerTime(schedule->lastDismissedTime);
    if (schedule->period->GetTimeSlot(serverNow).InSlot(dismissed)) {
        return false;
    }
    return CanClaimScheduledReward(serverNow, schedule);
}

bool RewardSchedulesProgressionData::ShouldShowDailyReward() const {
    return ShouldShowDailyReward(TimeManager::ServerTimeUtc(), rewardSchedules.Find(dailyLoginBonusRewardScheduleId));
}

void RewardSchedulesProgressionData::DismissReward(RewardScheduleProgressionData* schedule) {
    if (schedule == nullptr) {
        return;
    }
    schedule->SetDismissed(TimeManager::CurrentClientTimeUtc());
    Root().SaveNow(true);
}

bool RewardSchedulesProgressionData::Cheat_NextScheduledReward(const std::string& rewardScheduleId) {
    RewardScheduleProgressionData* schedule = GetRewardScheduleProgressionData(rewardScheduleId);
    if (schedule == nullptr || !schedule->period) {
        return false;
    }
    schedule->period->lastClaimedTime = TimeManager::ConvertToClientTime(schedule->period->startTime);
    return true;
}

void RewardSchedulesProgressionData::AddSubscriptions(const std::vector<SubscriptionDto>& subscriptionDtos) {
    for (const SubscriptionDto& subscription : subscriptionDtos) {
        AddSubscription(subscription);
    }
}

void RewardSchedulesProgressionData::AddSubscription(const SubscriptionDto& subscriptionDto) {
    if (subscriptionDto.subscriptionId.empty()) {
        GrixLogger::LogError("Missing subscriptionId for subscription");
        return;
    }
    subscriptions.push_back(subscriptionDto);
    AddCachedSubscription(subscriptionDto);
}

void RewardSchedulesProgressionData::AddCachedSubscription(const SubscriptionDto& subscriptionDto) {
    Subscription subscription;
    subscription.subscriptionId = subscriptionDto.subscriptionId;
    subscription.numRewards = subscriptionDto.numRewards;
    subscription.reward = GameConfigParser::GetReward(Content(), subscriptionDto.reward, "Subscription");
    // A start that is no number of milliseconds leaves the subscription at the earliest date, long over.
    subscription.startTime =
        StringExtension::ToDateTimeUtcFromUnixMs(subscriptionDto.startTime).value_or(DateTime::MinValue());
    subscriptionsCache.push_back(std::move(subscription));
}

bool RewardSchedulesProgressionData::IsSubscriptionActive(const Subscription& subscription, bool& hasMoreToClaim,
                                                          DateTime serverNow) const {
    if (subscription.IsActive(serverNow + TimeSpan::FromDays(1))) {
        hasMoreToClaim = true;
        return true;
    }
    if (subscription.IsActive(serverNow)) {
        hasMoreToClaim = CanClaimDailyLoginBonus();
        return true;
    }
    hasMoreToClaim = false;
    return false;
}

bool RewardSchedulesProgressionData::IsSubscriptionActiveAndHasMoreToClaim(const Subscription& subscription,
                                                                           DateTime serverNow) const {
    bool hasMoreToClaim = false;
    return IsSubscriptionActive(subscription, hasMoreToClaim, serverNow) && hasMoreToClaim;
}

bool RewardSchedulesProgressionData::HasActiveSubscriptionMoreToClaim(const Subscription& subscription,
                                                                      DateTime serverNow) const {
    return subscription.IsActive(serverNow + TimeSpan::FromDays(1)) || CanClaimDailyLoginBonus();
}

std::vector<Subscription> RewardSchedulesProgressionData::GetActiveSubscriptions() const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    std::vector<Subscription> active;
    for (const Subscription& subscription : subscriptionsCache) {
        bool hasMoreToClaim = false;
        if (!IsSubscriptionActive(subscription, hasMoreToClaim, serverNow)) {
            continue;
        }
        const auto same = std::ranges::find(active, subscription.subscriptionId, &Subscription::subscriptionId);
        if (same == active.end()) {
            active.push_back(subscription);
        } else if (hasMoreToClaim) {
            active.erase(same);
            active.push_back(subscription);
        }
    }
    return active;
}

std::optional<Subscription> RewardSchedulesProgressionData::GetActiveSubscriptionWithMoreToClaim(
    const std::string& subscriptionId) const {
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const Subscription& subscription : subscriptionsCache) {
        if (subscription.subscriptionId == subscriptionId &&
            IsSubscriptionActiveAndHasMoreToClaim(subscription, serverNow)) {
            return subscription;
        }
    }
    return std::nullopt;
}

bool RewardSchedulesProgressionData::HasActiveSubscriptionWithMoreToClaim(const std::string& subscriptionId) const {
    return GetActiveSubscriptionWithMoreToClaim(subscriptionId).has_value();
}

}  // namespace grix
