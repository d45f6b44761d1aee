/*
 * Tells an Archive which fields of each player event type travel, one Describe per type.
 * PlayerEventSender.cpp reads PlayerEventResultWrapper with FromJson and writes PlayerEventWrapper
 * with ToJson, and the nested types go along as fields of these.
 */
#include "sdk/events/PlayerEventDtos.h"

namespace grix {

void FailureDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, message, debugMessage, skipUploadLogs);
}

void FailureDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, failureType, failureData);
}

void EventResultDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, eventId, eventResultType, failure, eventResponseData);
}

void PlayerEventResultWrapper::Describe(Archive& archive) {
    GRIX_FIELDS(archive, eventResult);
}

void GameEventResults::Describe(Archive& archive) {
    GRIX_FIELDS(archive, eventResults);
}

void ErrorResponse::Describe(Archive& archive) {
    GRIX_FIELDS(archive, errorCode, message);
}

void CheatData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cheatEnabled, trackingEnabled, overrideGameConfig, overrideMultiConfig);
}

// The sender fills cheatData only when tracking is off or a cheat or override flag is set;
// otherwise the optional stays empty.
void PlayerEventRequest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerEventType, playerEventData, universeVersion, gameConfigVersion, createdOn,
                multiConfigVersion, cheatData);
}

void PlayerEventWrapper::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerEvent, builtInMultiConfigVersion, installId);
}

}  // namespace grix
