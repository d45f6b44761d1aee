/*
 * Defines plain records for the SDK's analytics events and the service that sends them. Each
 * record has default values and a Describe that names its fields for the archive. The service's
 * named methods pass a record to the template Track, which forwards it to the tracking service for
 * serialising, or use the plain Track to send a name only. The service keeps just two references,
 * so no state builds up between calls.
 */
#pragma once

#include <cstdint>
#include <string>

#include "sdk/DeviceDataDto.h"
#include "sdk/tracking/TrackingService.h"

namespace grix {

class Archive;
class DeviceData;

// The service builds its records with designated initialisers, so those records must stay
// aggregates, without constructors, and their fields must keep their order.
struct LoadingCompletedTrackingEvent {
    // In milliseconds, as TrackLoadingCompleted receives it.
    int64_t timeForLoad = 0;
    std::string context;
    void Describe(Archive& archive);
};

struct LocalNotificationTrackingEvent {
    std::string localNotificationId;
    void Describe(Archive& archive);
};

struct GraphActionTrackingEvent {
    std::string graphTrackingEvent;
    std::string playerId;
    void Describe(Archive& archive);
};

struct FpsTrackingEvent {
    int fps = 0;
    int minFps = 0;
    std::string context;
    void Describe(Archive& archive);
};

struct CrashTrackingEvent {
    std::string message;
    void Describe(Archive& archive);
};

struct AdvertisingTrackingEvent {
    std::string advertisingId;
    bool trackingEnabled = false;
    void Describe(Archive& archive);
};

struct ApplicationInstallTrackingEvent {
    DeviceDataDto deviceData;
    bool earlyAccessPlayer = false;
    void Describe(Archive& archive);
};

struct ApplicationStartTrackingEvent {
    DeviceDataDto deviceData;
    std::string timeZone;
    void Describe(Archive& archive);
};

struct SwitchAccountTrackingEvent {
    std::string oldUserId;
    std::string newUserId;
    void Describe(Archive& archive);
};

struct ATTStatusTrackingEvent {
    /// The platform's tracking-permission status.
    int status = 0;
    bool popup = false;
    void Describe(Archive& archive);
};

// Filled by the caller of TrackPerformance, which passes it on unchanged. A number left at 0 is
// omitted when serialised, so a reader of the event cannot tell a zero from a value that was not
// set.
struct PerformanceTrackingEvent {
    int sampleIndex = 0;
    int numAppSwitches = 0;
    int numMemoryWarnings = 0;
    int secondsSinceStart = 0;
    int secondsPlayed = 0;
    int memoryUsedIos = 0;
    int maxMemoryUsedIos = 0;
    int totalAllocated = 0;
    int maxTotalAllocated = 0;
    int monoUsed = 0;
    int monoHeap = 0;
    int ram = 0;
    std::string context;
    void Describe(Archive& archive);
};

/// One method for each analytics event that the SDK itself defines.
class CommonTrackingEventsService {
public:
    CommonTrackingEventsService(ITrackingService& trackingService, const DeviceData& deviceData);

    void Track(const std::string& trackingEventType);
    // Defined in the header because it is instantiated for the caller's type.
    // ITrackingService::Track turns the record into JSON, so T needs a Describe like those of the
    // records above.
    template <class T>
    void Track(const std::string& trackingEventType, const T& trackingEvent) {
        trackingService.Track(trackingEventType, trackingEvent);
    }

    void TrackLoadingCompleted(const std::string& context, int64_t milliseconds);
    void TrackLocalNotification(const std::string& localNotificationId);
    void TrackGraphAction(const std::string& graphTrackingEvent, const std::string& playerId);
    void TrackFps(int fps, int minFps, const std::string& context);
    void TrackCrash(const std::string& errorMessage);
    void TrackAdvertisingId(const std::string& advertisingId, bool trackingEnabled);
    void TrackAppInstall(bool earlyAccessPlayer);
    void TrackAppStart();
    void TrackAppFocus(bool hasFocus);
    void TrackAppPause(bool pauseStatus);
    void TrackAppQuit();
    void TrackSwitchAccount(const std::string& oldUserId, const std::string& newUserId);
    void TrackATTStatus(int status, bool popup);
    void TrackPerformance(const PerformanceTrackingEvent& performance);

    /// "(GMT+05:30)" for the device's offset from UTC now.
    static std::string TimeZoneText();
    // Depends on its argument alone, so it can be called with a fixed offset; the overload without
    // arguments passes the device's current one.
    static std::string TimeZoneText(TimeSpan offset);

private:
    ITrackingService& trackingService;
    const DeviceData& deviceData;
};

}  // namespace grix
