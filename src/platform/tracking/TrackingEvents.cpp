/*
 * Lists, for each record, the fields that an Archive gets to see. Every Describe passes its fields
 * to GRIX_FIELDS in the order in which the struct declares them, and does nothing else.
 */
#include "platform/tracking/TrackingEvents.h"

#include "base/Archive.h"

namespace grix {

// A field added to the struct must be added here as well, or the archive never learns of it and it
// is missing from the event without any error.
void OfferShownTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, offerId, uniqueOfferId, screenId);
}

void OfferInspectedTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, offerId, uniqueOfferId, screenId);
}

void StoreVisitTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, screenId, previousScreenId);
}

void UiTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, screenId, previousScreenId, redDot, tutorial);
}

void RegisterNotificationTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, wantsNotifications);
}

void ViewPlayerProfileTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, isOwnProfile, inspectedUserId, inspectedUserAvatar, context);
}

void LiveEventActionTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, action);
}

void ProductUnlockTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, triggerPoint);
}

void PrivacyTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, actionId, content, version);
}

void PopupTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, actionType, actionResult);
}

void ReferralTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, actionType);
}

void FtueTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, stepId, stepDuration, firstEventSinceAppStart, numCompletedLocations);
}

// Names result as well, although TrackAdStarted sets only productId.
void AdStartedTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, result);
}

void AdClosedTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, result);
}

void AdRequestedTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, instanceId, errorCode, errorDescription, downloadTime);
}

// The type is described as a plain string, because TrackError has already turned the enumerator
// into its name.
void ErrorTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, message, context, gameEventId);
}

}  // namespace grix
