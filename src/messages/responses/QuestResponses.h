/*
 * Holds the answers to starting quests, claiming one or many of them, and claiming or fetching
 * scheduled rewards. Optional parts let a caller see that a reward, loyalty data or a schedule is
 * absent, where plain fields just show 0 or an empty string.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/common/RewardResultDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "messages/state/RewardSchedulesPlayerStateDto.h"

namespace grix {

class Archive;

/// The answer to "START_QUESTS".
struct StartQuestsResponseDto {
    std::vector<QuestPlayerStateDto> quests;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_QUEST_2".
struct ClaimQuestResponseDto {
    std::string questId;
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_QUESTS".
struct ClaimQuestsResponseDto {
    std::vector<std::string> questIds;
    // Nothing here ties the length of this list to that of questIds, so compare the two before
    // pairing entries by index.
    std::vector<RewardResultDto> rewardResults;

    void Describe(Archive& archive);
};

/// The answer to "CLAIM_SCHEDULED_REWARD_2".
struct ClaimScheduledRewardResponseDto {
    std::string rewardScheduleId;
    int numClaimedRewards = 0;
    // Text, unlike the integer timestamp of GetRewardScheduleResponseDto, so the two need
    // converting before they can be compared.
    std::string lastClaimedOn;
    std::optional<RewardResultDto> rewardResult;
    std::optional<LoyaltyDto> loyalty;

    void Describe(Archive& archive);
};

/// The answer to "GET_REWARD_SCHEDULE".
struct GetRewardScheduleResponseDto {
    int64_t timestamp = 0;
    std::optional<RewardScheduleDto> rewardSchedule;

    void Describe(Archive& archive);
};

}  // namespace grix
