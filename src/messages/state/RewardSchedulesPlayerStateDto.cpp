/*
 * Lists the fields of the reward schedule and subscription state for an Archive. The outer state
 * describes its lists, whose elements bring their own Describe, so a field missing here stays out
 * of the archive.
 */
#include "messages/state/RewardSchedulesPlayerStateDto.h"

#include "base/Archive.h"

namespace grix {

void RewardPeriodDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lastClaimedOn, startTime, numClaimedRewards, rewardScheduleTier, schedulerId, rewards);
}

void RewardScheduleDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardScheduleId, period);
}

void SubscriptionDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, subscriptionId, numRewards, reward, startTime);
}

void RewardSchedulesPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardSchedules, subscriptions);
}

}  // namespace grix
