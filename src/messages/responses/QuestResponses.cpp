/*
 * Gives the archive the fields of the quest and reward schedule answers. ClaimQuestResponseDto and
 * ClaimQuestsResponseDto are easy to mix up: the first has one id and one result, the second a
 * list of each.
 */
#include "messages/responses/QuestResponses.h"

#include "base/Archive.h"

namespace grix {

void StartQuestsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, quests);
}

void ClaimQuestResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questId, rewardResult);
}

void ClaimQuestsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questIds, rewardResults);
}

void ClaimScheduledRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardScheduleId, numClaimedRewards, lastClaimedOn, rewardResult, loyalty);
}

void GetRewardScheduleResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timestamp, rewardSchedule);
}

}  // namespace grix
