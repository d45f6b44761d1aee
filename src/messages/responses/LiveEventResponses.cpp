/*
 * Passes the live event answers to the archive: the event list with its modifier and exhaust
 * tables, the start result, and the score rewards claimed singly or all at once.
 */
#include "messages/responses/LiveEventResponses.h"

#include "base/Archive.h"

namespace grix {

void GetLiveEventsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEvents, liveEventPreviews, unitModifiers, unitExhausts);
}

void StartLiveEventResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, status, startedOn);
}

void ClaimScoreRewardResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResult);
}

void ClaimAllScoreRewardsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardResults);
}

}  // namespace grix
