#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/loot/RewardModifierConfig.h"

namespace grix {

struct Reward;

/// Modifiers that apply to matching rewards for a time, both ends included.
struct RewardModifierSchedule {
    std::optional<DateTime> startTime;
    std::optional<DateTime> endTime;
    std::optional<FiltersConfig> rewardFilters;
    std::vector<RewardModifierConfig> rewardModifiers;

    bool IsActive(DateTime serverNow) const;
    bool Match(const std::vector<std::string>& rewardTags) const;
    bool IsActiveForReward(const std::vector<std::string>& rewardTags, DateTime serverNow) const;
};

/// All timed reward modifiers, owned by the GameConfig.
struct RewardModifierSchedules {
    std::vector<RewardModifierSchedule> rewardModifierSchedules;

    std::vector<RewardModifierConfig> GetActiveRewardModifiers(const std::vector<std::string>& rewardTags,
                                                               DateTime serverNow) const;

    /// The scheduled modifiers, followed by `rewardModifiers`.
    std::vector<RewardModifierConfig> GetActiveRewardModifiers(const std::vector<std::string>& rewardTags,
                                                               const std::vector<RewardModifierConfig>& rewardModifiers,
                                                               DateTime serverNow) const;

    /// The scheduled modifiers, followed by the reward's own. Empty without a reward.
    std::vector<RewardModifierConfig> GetActiveRewardModifiers(const Reward* reward, DateTime serverNow) const;

    /// Those of every matching schedule, whatever the time.
    std::vector<RewardModifierConfig> GetRewardModifiers(const std::vector<std::string>& rewardTags) const;
};

}  // namespace grix
