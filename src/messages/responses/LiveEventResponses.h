/*
 * Holds the answers for listing live events, starting one and claiming score rewards. The listing
 * keeps events and previews in two lists, beside two tables keyed by strings. A single claim
 * carries one optional result, while claiming all carries a list that may be empty, so callers
 * test the two in different ways.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/RewardResultDto.h"
#include "messages/config/UnitModifierConfigDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"

namespace grix {

class Archive;

/// The answer to "CHEAT__GET_ALL_MOBS" and "GET_LIVE_EVENTS".
struct GetLiveEventsResponseDto {
    std::vector<LiveEventPlayerStateDto> liveEvents;
    std::vector<LiveEventPreviewPlayerStateDto> liveEventPreviews;
    OrderedMap<std::string, UnitModifierConfigDto> unitModifiers;
    OrderedMap<std::string, UnitExhaustedConfigDto> unitExhausts;

    void Describe(Archive& archive);
};

/// The answer to "START_LIVE_EVENT_2".
struct StartLiveEventResponseDto {
    std::string status;
    // Kept as text; nothing in this struct parses or checks it.
    std::string startedOn;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_SCORE_TIER_REWARD".
struct ClaimScoreRewardResponseDto {
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_ALL_SCORE_TIER_REWARDS".
struct ClaimAllScoreRewardsResponseDto {
    std::vector<RewardResultDto> rewardResults;

    void Describe(Archive& archive);
};

}  // namespace grix
