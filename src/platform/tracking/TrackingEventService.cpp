/*
 * Turns each call into one analytics event and hands it to one of two SDK services. The game's own
 * events are packed into a record struct and go through the private Track template to
 * ITrackingService, together with an event type string. The common events skip that step: their
 * arguments are forwarded to CommonTrackingEventsService, which gives them their form. Nothing is
 * remembered between calls, so no order is needed here and a repeated call is passed on again.
 * Only a profile view without a user id is dropped before it reaches a service.
 */
#include "platform/tracking/TrackingEventService.h"

#include "core/logging/GrixLogger.h"
#include "platform/tracking/TrackingEvents.h"
#include "sdk/tracking/CommonTrackingEventsService.h"
#include "sdk/tracking/TrackingService.h"

namespace grix {

// Stores references and takes no ownership, so both services have to outlive this object. The
// methods use them without any check.
TrackingEventService::TrackingEventService(ITrackingService& trackingService,
                                           CommonTrackingEventsService& commonTrackingEventsService)
    : trackingService(trackingService), commonTrackingEventsService(commonTrackingEventsService) {}

// Defined in this source file and not in the header, so it can be instantiated only here. A new
// game event therefore needs its own public method. T is deduced from the record, which lets the
// service receive the concrete struct type.
template <class T>
void TrackingEventService::Track(const std::string& eventType, const T& record) {
    trackingService.Track(eventType, record);
}

// The four ids are all strings and fill the record by position. A swapped pair would still compile
// and send wrong data, so this list must keep the order of the struct's fields.
void TrackingEventService::TrackBrastovelOfferShown(const std::string& productId, const std::string& offerId,
                                                    const std::string& uniqueOfferId, const std::string& screenId) {
    Track("OfferShown", OfferShownTrackingEvent{productId, offerId, uniqueOfferId, screenId});
}

// Carries the same four ids as the shown event, so only the event type string tells the two apart
// once sent.
void TrackingEventService::TrackBrastovelOfferInspected(const std::string& productId, const std::string& offerId,
                                                        const std::string& uniqueOfferId, const std::string& screenId) {
    Track("OfferInspected", OfferInspectedTrackingEvent{productId, offerId, uniqueOfferId, screenId});
}

void TrackingEventService::TrackBrastovelStoreVisit(const std::string& screenId, const std::string& previousScreenId) {
    Track("StoreVisit", StoreVisitTrackingEvent{screenId, previousScreenId});
}

void TrackingEventService::TrackUi(const std::string& screenId, const std::string& previousScreenId, bool redDot,
                                   bool tutorial) {
    Track("Ui", UiTrackingEvent{screenId, previousScreenId, redDot, tutorial});
}

void TrackingEventService::TrackRegisterNotification(bool wantsNotifications) {
    Track("RegisterForNotification", RegisterNotificationTrackingEvent{wantsNotifications});
}

void TrackingEventService::TrackViewPlayerProfile(bool isOwnProfile, const std::string& inspectedUserId,
                                                  const std::string& inspectedUserAvatar, const std::string& context) {
    // Only the inspected user id is required; an empty avatar or context still goes out. The
    // context also helps to find the caller in the log: "guild" gives "Failed to
    // TrackViewPlayerProfile for guild missing inspectedUserId".
    if (inspectedUserId.empty()) {
        GrixLogger::LogError("Failed to TrackViewPlayerProfile for " + context + " missing inspectedUserId");
        return;
    }
    Track("ViewPlayerProfile",
          ViewPlayerProfileTrackingEvent{isOwnProfile, inspectedUserId, inspectedUserAvatar, context});
}

// The event type names live event actions in general, and this method fixes the action field to
// "received".
void TrackingEventService::TrackLiveEventReceived(const std::string& liveEventId) {
    Track("LiveEventAction", LiveEventActionTrackingEvent{liveEventId, "received"});
}

void TrackingEventService::TrackProductUnlock(const std::string& productId, const std::string& triggerPoint) {
    Track("ProductUnlock", ProductUnlockTrackingEvent{productId, triggerPoint});
}

void TrackingEventService::TrackPrivacyAction(const std::string& actionId, const std::string& content,
                                              const std::string& version) {
    Track("PrivacyAction", PrivacyTrackingEvent{actionId, content, version});
}

void TrackingEventService::TrackPopupAction(const std::string& actionType, int64_t actionResult) {
    Track("PopupAction", PopupTrackingEvent{actionType, actionResult});
}

void TrackingEventService::TrackReferralAction(const std::string& actionType) {
    Track("ReferralAction", ReferralTrackingEvent{actionType});
}

// The duration is passed on without conversion, so its unit is whatever the caller measured in.
void TrackingEventService::TrackFtue(const std::string& stepId, int64_t stepDuration, bool firstEventSinceAppStart,
                                     int numCompletedLocations) {
    Track("Ftue", FtueTrackingEvent{stepId, stepDuration, firstEventSinceAppStart, numCompletedLocations});
}

void TrackingEventService::TrackAdStarted(const std::string& productId) {
    // The designated initializer sets productId alone and leaves result at its default, which
    // keeps it out of the sent record.
    Track("AdStarted", AdStartedTrackingEvent{.productId = productId});
}

void TrackingEventService::TrackAdClosed(const std::string& productId, AdClosedResult result) {
    // A string of its own is needed because the loop rewrites the letters in place. Rewarded goes
    // out as "rewarded" and Skipped as "skipped".
    std::string resultName(EnumName(result));
    for (char& letter : resultName) {
        // std::tolower is defined only for EOF and values that fit an unsigned char. Without the
        // inner cast, a negative char would be undefined behaviour.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    Track("AdClosed", AdClosedTrackingEvent{productId, resultName});
}

void TrackingEventService::TrackAdRequested(const std::string& instanceId, const std::string& errorCode,
                                            const std::string& errorDescription, int downloadTime) {
    Track("AdRequested", AdRequestedTrackingEvent{instanceId, errorCode, errorDescription, downloadTime});
}

// The enumerator's name is sent as spelled, without the lowering that TrackAdClosed does:
// SYNC_ERROR stays "SYNC_ERROR".
void TrackingEventService::TrackError(ErrorType type, const std::string& message, const std::string& context,
                                      const std::string& gameEventId) {
    Track("Error", ErrorTrackingEvent{std::string(EnumName(type)), message, context, gameEventId});
}

void TrackingEventService::TrackLoadingCompleted(const std::string& context, int64_t milliseconds) {
    commonTrackingEventsService.TrackLoadingCompleted(context, milliseconds);
}

void TrackingEventService::TrackLocalNotification(const std::string& localNotificationId) {
    commonTrackingEventsService.TrackLocalNotification(localNotificationId);
}

void TrackingEventService::TrackGraphAction(const std::string& graphTrackingEvent, const std::string& playerId) {
    commonTrackingEventsService.TrackGraphAction(graphTrackingEvent, playerId);
}

void TrackingEventService::TrackFps(int averageFps, const std::string& context) {
    // The middle argument is fixed, so callers of this method choose only the average and the
    // context.
    commonTrackingEventsService.TrackFps(averageFps, 0, context);
}

void TrackingEventService::TrackCrash(const std::string& errorMessage) {
    commonTrackingEventsService.TrackCrash(errorMessage);
}

void TrackingEventService::TrackAdvertisingId(const std::string& advertisingId, bool trackingEnabled) {
    commonTrackingEventsService.TrackAdvertisingId(advertisingId, trackingEnabled);
}

void TrackingEventService::TrackAppInstall() {
    // The flag is fixed to false here. A caller that needs another value has to reach the common
    // service through CommonEvents().
    commonTrackingEventsService.TrackAppInstall(false);
}

void TrackingEventService::TrackAppStart() {
    commonTrackingEventsService.TrackAppStart();
}

void TrackingEventService::TrackAppFocus(bool hasFocus) {
    commonTrackingEventsService.TrackAppFocus(hasFocus);
}

void TrackingEventService::TrackAppPause(bool pauseStatus) {
    commonTrackingEventsService.TrackAppPause(pauseStatus);
}

void TrackingEventService::TrackAppQuit() {
    commonTrackingEventsService.TrackAppQuit();
}

void TrackingEventService::TrackSwitchAccount(const std::string& oldUserId, const std::string& newUserId) {
    commonTrackingEventsService.TrackSwitchAccount(oldUserId, newUserId);
}

void TrackingEventService::TrackATTStatus(int status, bool popup) {
    commonTrackingEventsService.TrackATTStatus(status, popup);
}

}  // namespace grix
