#pragma once

#include <memory>
#include <optional>
#include <string>

#include "messages/config/RewardConfigDto.h"

namespace grix {

struct Reward;

/// A one-time reward of a live event, saved as the server described it.
struct ClaimableReward {
    std::string rewardId;
    std::optional<RewardConfigDto> reward;
    bool claimed = false;

    /// `reward` resolved against the content by whoever holds this; not saved.
    std::shared_ptr<const Reward> cachedReward;

    void Describe(Archive& archive);
};

}  // namespace grix
