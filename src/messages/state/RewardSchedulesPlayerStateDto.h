/*
 * Holds a player's reward schedules and subscriptions as plain data, with a Describe on each type
 * that hands its fields to an Archive.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/config/RewardConfigDto.h"

namespace grix {

class Archive;

struct RewardPeriodDto {
    // Both times are kept as text and start empty, so check for empty before parsing.
    std::string lastClaimedOn;
    std::string startTime;
    int numClaimedRewards = 0;
    int rewardScheduleTier = 0;
    std::string schedulerId;
    std::vector<RewardConfigDto> rewards;

    void Describe(Archive& archive);
};

struct RewardScheduleDto {
    std::string rewardScheduleId;
    // An absent period differs from a present one with zero claimed rewards.
    std::optional<RewardPeriodDto> period;

    void Describe(Archive& archive);
};

struct SubscriptionDto {
    std::string subscriptionId;
    int numRewards = 0;
    std::optional<RewardConfigDto> reward;
    std::string startTime;

    void Describe(Archive& archive);
};

/// Rewards that come day by day.
struct RewardSchedulesPlayerStateDto {
    std::vector<RewardScheduleDto> rewardSchedules;
    std::vector<SubscriptionDto> subscriptions;

    void Describe(Archive& archive);
};

}  // namespace grix
