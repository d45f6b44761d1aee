#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/state/RewardSchedulesPlayerStateDto.h"
#include "progress/ProgressRecord.h"
#include "progress/schedules/RewardScheduleProgressionData.h"
#include "progress/store/Subscription.h"

namespace grix {

/// The rewards that come day by day: the schedules, among them the daily login bonus, and the subscriptions, which pay
/// together with that bonus. The server lays them out; this record decides what can be claimed now.
///
/// A schedule may be null wherever it is a pointer.
struct RewardSchedulesProgressionData : ProgressRecord {
    static constexpr const char* dailyLoginBonusRewardScheduleId = "daily_login_schedule";

    OrderedMap<std::string, RewardScheduleProgressionData> rewardSchedules;

    void Describe(Archive& archive);
    void InitModel();
    /// With false, as before a sync, each schedule remembers when it was dismissed.
    void Reset(bool resetUnsyncedValues);

    RewardScheduleProgressionData* GetRewardScheduleProgressionData(const std::string& rewardScheduleId);
    RewardScheduleProgressionData* GetDailyLoginBonusRewardScheduleProgressionData();
    /// Sets the schedule's period, even to none.
    void GetOrAddRewardScheduleProgressionData(const std::string& rewardScheduleId,
                                               std::optional<RewardSchedulePeriodProgressionData> period);
    void Remove(const std::string& rewardScheduleId);

    /// The daily bonus's lock holds back every schedule.
    bool DailyRewardsUnlocked() const;
    bool CanClaimScheduledReward(DateTime serverNow, const RewardScheduleProgressionData* schedule) const;
    bool CanClaimDailyLoginBonus() const;
    /// Whether the reward can be claimed and its popup has not been dismissed in this slot.
    bool ShouldShowDailyReward(DateTime serverNow, const RewardScheduleProgressionData* schedule) const;
    bool ShouldShowDailyReward() const;
    /// Saves at once.
    void DismissReward(RewardScheduleProgressionData* schedule);
    bool Cheat_NextScheduledReward(const std::string& rewardScheduleId);

    void AddSubscriptions(const std::vector<SubscriptionDto>& subscriptionDtos);
    void AddSubscription(const SubscriptionDto& subscriptionDto);
    void ResetSubscriptions();

    /// On its last day a subscription has more to claim only until the daily bonus is claimed.
    bool IsSubscriptionActive(const UserProgress::Subscription& subscription, bool& hasMoreToClaim,
                              DateTime serverNow) const;
    bool IsSubscriptionActiveAndHasMoreToClaim(const UserProgress::Subscription& subscription,
                                               DateTime serverNow) const;
    bool HasActiveSubscriptionMoreToClaim(const UserProgress::Subscription& subscription, DateTime serverNow) const;
    /// One for each id; a later one takes the place of an earlier one if it has more to claim.
    std::vector<UserProgress::Subscription> GetActiveSubscriptions() const;
    std::optional<UserProgress::Subscription> GetActiveSubscriptionWithMoreToClaim(
        const std::string& subscriptionId) const;
    bool HasActiveSubscriptionWithMoreToClaim(const std::string& subscriptionId) const;

private:
    void AddCachedSubscription(const SubscriptionDto& subscriptionDto);

    /// As the server sent them.
    std::vector<SubscriptionDto> subscriptions;
    /// The same, resolved against the content.
    std::vector<UserProgress::Subscription> subscriptionsCache;
};

}  // namespace grix
