/*
 * Gives game code one place to report analytics from, without having to know the record structs or
 * the event type strings. Callers pass plain values, and the private Track template sends the
 * record built from them. The two service references are the only state, one for the game's own
 * events and one for the common ones.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/Enum.h"

namespace grix {

// Forward declarations are enough because this header only holds and returns references. Code that
// calls something on CommonEvents() must include the service's own header.
class CommonTrackingEventsService;
class ITrackingService;

/// The game's vocabulary of analytics events. Each record goes under its type to the SDK's tracking service, which
/// wraps and queues it; the events every game of the SDK knows go to its common events. Owned by GameServices.
class TrackingEventService {
public:
    // The enumerator names are also data: TrackAdClosed sends them in lower case. Renaming Skipped
    // would change the value that reports receive.
    GRIX_NESTED_ENUM(AdClosedResult, Rewarded, Skipped, Failed);
    // These names are sent unchanged as the error's type, so a rename here changes the reported
    // value too.
    GRIX_NESTED_ENUM(ErrorType, SYNC_ERROR, AD_ERROR);

    // Both services are borrowed and must stay alive as long as this object does.
    TrackingEventService(ITrackingService& trackingService, CommonTrackingEventsService& commonTrackingEventsService);

    void TrackBrastovelOfferShown(const std::string& productId, const std::string& offerId,
                                  const std::string& uniqueOfferId, const std::string& screenId);
    void TrackBrastovelOfferInspected(const std::string& productId, const std::string& offerId,
                                      const std::string& uniqueOfferId, const std::string& screenId);
    void TrackBrastovelStoreVisit(const std::string& screenId, const std::string& previousScreenId);
    void TrackUi(const std::string& screenId, const std::string& previousScreenId, bool redDot, bool tutorial);
    void TrackRegisterNotification(bool wantsNotifications);
    /// Sends nothing without an inspected user id.
    void TrackViewPlayerProfile(bool isOwnProfile, const std::string& inspectedUserId,
                                const std::string& inspectedUserAvatar, const std::string& context);
    void TrackLiveEventReceived(const std::string& liveEventId);
    void TrackProductUnlock(const std::string& productId, const std::string& triggerPoint);
    void TrackPrivacyAction(const std::string& actionId, const std::string& content, const std::string& version);
    void TrackPopupAction(const std::string& actionType, int64_t actionResult);
    void TrackReferralAction(const std::string& actionType);
    void TrackFtue(const std::string& stepId, int64_t stepDuration, bool firstEventSinceAppStart,
                   int numCompletedLocations);
    void TrackAdStarted(const std::string& productId);
    void TrackAdClosed(const std::string& productId, AdClosedResult result);
    void TrackAdRequested(const std::string& instanceId, const std::string& errorCode,
                          const std::string& errorDescription, int downloadTime);
    // The game event id is optional. Left out, it is an empty string, which is a default field and
    // so is not sent.
    void TrackError(ErrorType type, const std::string& message, const std::string& context,
                    const std::string& gameEventId = {});

    // The SDK's common events.
    void TrackLoadingCompleted(const std::string& context, int64_t milliseconds);
    void TrackLocalNotification(const std::string& localNotificationId);
    void TrackGraphAction(const std::string& graphTrackingEvent, const std::string& playerId);
    void TrackFps(int averageFps, const std::string& context);
    void TrackCrash(const std::string& errorMessage);
    void TrackAdvertisingId(const std::string& advertisingId, bool trackingEnabled);
    void TrackAppInstall();
    void TrackAppStart();
    void TrackAppFocus(bool hasFocus);
    void TrackAppPause(bool pauseStatus);
    void TrackAppQuit();
    void TrackSwitchAccount(const std::string& oldUserId, const std::string& newUserId);
    void TrackATTStatus(int status, bool popup);

    // Hands out the service itself and not a copy, for common events or arguments that the methods
    // above do not offer.
    CommonTrackingEventsService& CommonEvents() { return commonTrackingEventsService; }

private:
    // The body is in the source file, so a call from an inline method in this header would leave
    // other source files without a definition to link to.
    template <class T>
    void Track(const std::string& eventType, const T& record);

    // Reference members cannot be rebound, so an object of this class cannot be assigned to.
    ITrackingService& trackingService;
    CommonTrackingEventsService& commonTrackingEventsService;
};

}  // namespace grix
