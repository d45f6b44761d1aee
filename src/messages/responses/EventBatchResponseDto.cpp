/*
 * Describes the batch answer and reads an event's type from its JSON.
 */
#include "messages/responses/EventBatchResponseDto.h"

#include "base/Archive.h"
#include "base/Json.h"

namespace grix {

namespace {

// Hides EventDto's Describe so that FromJson, given this type, requires eventType. It adds no
// members, so returning it as an EventDto loses nothing.
struct TypedEventDto : EventDto {
    void Describe(Archive& archive) { archive.RequiredField("eventType", eventType); }
};

}  // namespace

EventDto EventResponseConverter::Read(std::string_view json) {
    return FromJson<TypedEventDto>(json);
}

void EventBatchResponseDto::EventBatchResponseStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameConfig);
}

void EventBatchResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, player, state);
}

void EventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, eventType);
}

}  // namespace grix
