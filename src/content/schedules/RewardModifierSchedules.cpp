/*
 * Collects the modifiers that apply to a reward from the list of schedules. A schedule is tested
 * on its time window and on its tag filters, and those that pass have their modifiers appended in
 * list order. The overloads build on each other: the one for a Reward passes its tags and
 * modifiers to the one that appends extra modifiers, which starts from the scheduled ones. Nothing
 * is merged or deduplicated, so a modifier found in two matching schedules appears twice. The
 * caller supplies the server's time; no clock is read here.
 */
#include "content/schedules/RewardModifierSchedules.h"

#include "content/loot/Reward.h"
#include "core/collections/ListExtensions.h"

namespace grix {

bool RewardModifierSchedule::IsActive(DateTime serverNow) const {
    // A missing bound leaves that side open: without a start the schedule is active until its end,
    // and with neither bound it is active at any time.
    return (!startTime || serverNow >= *startTime) && (!endTime || serverNow <= *endTime);
}

bool RewardModifierSchedule::Match(const std::vector<std::string>& rewardTags) const {
    // No filters means that every reward matches, even one without tags.
    return !rewardFilters || rewardFilters->Match(rewardTags);
}

bool RewardModifierSchedule::IsActiveForReward(const std::vector<std::string>& rewardTags, DateTime serverNow) const {
    return IsActive(serverNow) && Match(rewardTags);
}

std::vector<RewardModifierConfig> RewardModifierSchedules::GetActiveRewardModifiers(
    const std::vector<std::string>& rewardTags, DateTime serverNow) const {
    std::vector<RewardModifierConfig> modifiers;
    for (const RewardModifierSchedule& schedule : rewardModifierSchedules) {
        if (schedule.IsActiveForReward(rewardTags, serverNow)) {
            AddRange(modifiers, schedule.rewardModifiers);
        }
    }
    return modifiers;
}

std::vector<RewardModifierConfig> RewardModifierSchedules::GetActiveRewardModifiers(
    const std::vector<std::string>& rewardTags, const std::vector<RewardModifierConfig>& rewardModifiers,
    DateTime serverNow) const {
    std::vector<RewardModifierConfig> modifiers = GetActiveRewardModifiers(rewardTags, serverNow);
    // The passed modifiers are added whatever the time and tags, since only the schedules are
    // tested for those.
    AddRange(modifiers, rewardModifiers);
    return modifiers;
}

std::vector<RewardModifierConfig> RewardModifierSchedules::GetActiveRewardModifiers(const Reward* reward,
                                                                                    DateTime serverNow) const {
    // The null test has to come before the tags and modifiers are read from the reward.
    if (reward == nullptr) {
        return {};
    }
    return GetActiveRewardModifiers(reward->allTags, reward->rewardModifiers, serverNow);
}

std::vector<RewardModifierConfig> RewardModifierSchedules::GetRewardModifiers(
    const std::vector<std::string>& rewardTags) const {
    std::vector<RewardModifierConfig> modifiers;
    for (const RewardModifierSchedule& schedule : rewardModifierSchedules) {
        // Tests the filters only, so schedules that are over or still to come contribute too. Use
        // GetActiveRewardModifiers for what applies now.
        if (schedule.Match(rewardTags)) {
            AddRange(modifiers, schedule.rewardModifiers);
        }
    }
    return modifiers;
}

}  // namespace grix
