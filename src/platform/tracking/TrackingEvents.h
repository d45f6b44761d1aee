/*
 * Plain data records, one for each of the game's own events. TrackingEventService fills one from
 * its arguments and passes it on at once, and Describe then tells an Archive which fields there
 * are. The structs are aggregates filled mostly by position, so the order of the fields is part of
 * how they are used: reordering two strings compiles and silently swaps their values.
 */
#pragma once

#include <cstdint>
#include <string>

namespace grix {

class Archive;

// The game's own analytics records. Each is sent under its event type with its default fields left out.

struct OfferShownTrackingEvent {
    std::string productId;
    std::string offerId;
    std::string uniqueOfferId;
    std::string screenId;
    void Describe(Archive& archive);
};

struct OfferInspectedTrackingEvent {
    std::string productId;
    std::string offerId;
    std::string uniqueOfferId;
    std::string screenId;
    void Describe(Archive& archive);
};

struct StoreVisitTrackingEvent {
    std::string screenId;
    std::string previousScreenId;
    void Describe(Archive& archive);
};

// Flags at false count as defaults and are left out. A screen with a red dot outside the tutorial
// sends redDot but no tutorial field.
struct UiTrackingEvent {
    std::string screenId;
    std::string previousScreenId;
    bool redDot = false;
    bool tutorial = false;
    void Describe(Archive& archive);
};

// A player who declines leaves the record with no field to send. The event still goes to the
// tracking service, so a missing wantsNotifications means false.
struct RegisterNotificationTrackingEvent {
    bool wantsNotifications = false;
    void Describe(Archive& archive);
};

struct ViewPlayerProfileTrackingEvent {
    bool isOwnProfile = false;
    std::string inspectedUserId;
    std::string inspectedUserAvatar;
    std::string context;
    void Describe(Archive& archive);
};

struct LiveEventActionTrackingEvent {
    std::string liveEventId;
    std::string action;
    void Describe(Archive& archive);
};

struct ProductUnlockTrackingEvent {
    std::string productId;
    std::string triggerPoint;
    void Describe(Archive& archive);
};

struct PrivacyTrackingEvent {
    std::string actionId;
    std::string content;
    std::string version;
    void Describe(Archive& archive);
};

struct PopupTrackingEvent {
    std::string actionType;
    // A result of 0 equals the default and is left out, so a reader of the data cannot tell it
    // from a field that was never set.
    int64_t actionResult = 0;
    void Describe(Archive& archive);
};

struct ReferralTrackingEvent {
    std::string actionType;
    void Describe(Archive& archive);
};

// The initial values also serve as the defaults for sending: a first step with duration 0 and 0
// completed locations sends neither number.
struct FtueTrackingEvent {
    std::string stepId;
    int64_t stepDuration = 0;
    bool firstEventSinceAppStart = false;
    int numCompletedLocations = 0;
    void Describe(Archive& archive);
};

struct AdStartedTrackingEvent {
    std::string productId;
    /// Never filled.
    std::string result;
    void Describe(Archive& archive);
};

struct AdClosedTrackingEvent {
    std::string productId;
    std::string result;
    void Describe(Archive& archive);
};

struct AdRequestedTrackingEvent {
    std::string instanceId;
    std::string errorCode;
    std::string errorDescription;
    int downloadTime = 0;
    void Describe(Archive& archive);
};

struct ErrorTrackingEvent {
    // Holds the name of an ErrorType enumerator, such as "AD_ERROR".
    std::string type;
    std::string message;
    std::string context;
    std::string gameEventId;
    void Describe(Archive& archive);
};

}  // namespace grix
