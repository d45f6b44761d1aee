/*
 * Names the members of the developer answers for an Archive, one Describe per record. Several
 * answers are trees: segmentation data holds SpendEventsDto values by date, each of which holds
 * SpendBucketDto values by bucket, and every level names only its own members. The same holds for
 * live-event schedules and their slots.
 */
#include "messages/responses/DeveloperResponses.h"

#include "base/Archive.h"

namespace grix {

void GetGameConfigStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameConfigState);
}

void SpendBucketDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, totalHc, totalGold, numEvents);
}

void SpendEventsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spendBuckets);
}

// Parameter values are RawJson, so they stay JSON text and need no record type of their own,
// whereas spendEvents is typed down to its totals.
void GetSegmentationDataResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, segmentIds, parameters, spendEvents);
}

void UnitPowerResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, units);
}

void CheatGetAllGuildDungeonsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildBossSets);
}

void ScheduledLiveEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventConfigId, type, startDate, endDate, name, description);
}

void LiveEventScheduleSlotDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slotId, liveEventScheduleId, liveEventGroupId);
}

// The slot count is not listed because GetNumSlots derives it from slots, so the two cannot
// disagree.
void LiveEventScheduleDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventScheduleId, slots);
}

void ListLiveEventsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEvents, liveEventSchedules);
}

void CheatStartLiveEventResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, created, message, liveEventId);
}

void CheatSetQuestObjectiveStateResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, objective);
}

void SetLoyaltyPointsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, loyalty);
}

void GetAllOffersResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, products);
}

// The member is in capitals because the macro takes the member itself, with no separate key;
// renaming it would change what is described.
void UnitWeightsMap::Describe(Archive& archive) {
    GRIX_FIELDS(archive, TOTAL);
}

void UnitWeightsResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, weightMap);
}

}  // namespace grix
