/*
 * Turns calls for the SDK's own analytics events into an event name and a small record, and hands
 * both to the tracking service. Methods with data go through the template Track, which has the
 * record serialised by way of its Describe; app focus, pause and quit send a name alone. Nothing
 * is stored or queued here, so the class needs no order of calls. The install and start events
 * also read the device data at the moment of the call, and the start event adds a time zone text.
 */
#include "sdk/tracking/CommonTrackingEventsService.h"

#include <cstdlib>

#include <fmt/format.h>

#include "base/Archive.h"
#include "engine/device/DeviceClock.h"
#include "sdk/login/DeviceData.h"

namespace grix {

// The list decides what is serialised: a field added to the struct but not named here would be
// missing from the event. The same holds for the other Describe methods.
void LoadingCompletedTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timeForLoad, context);
}

void LocalNotificationTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, localNotificationId);
}

void GraphActionTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, graphTrackingEvent, playerId);
}

void FpsTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fps, minFps, context);
}

void CrashTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, message);
}

void AdvertisingTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, advertisingId, trackingEnabled);
}

void ApplicationInstallTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, deviceData, earlyAccessPlayer);
}

void ApplicationStartTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, deviceData, timeZone);
}

void SwitchAccountTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, oldUserId, newUserId);
}

void ATTStatusTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, status, popup);
}

void PerformanceTrackingEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sampleIndex, numAppSwitches, numMemoryWarnings, secondsSinceStart, secondsPlayed,
                memoryUsedIos, maxMemoryUsedIos, totalAllocated, maxTotalAllocated, monoUsed, monoHeap, ram, context);
}

// Both arguments are kept by reference, so they must outlive this service.
CommonTrackingEventsService::CommonTrackingEventsService(ITrackingService& trackingService,
                                                         const DeviceData& deviceData)
    : trackingService(trackingService), deviceData(deviceData) {}

void CommonTrackingEventsService::Track(const std::string& trackingEventType) {
    // There is no record to serialise, so the text is empty; TrackingService then leaves the data
    // of the envelope unset.
    trackingService.TrackString(trackingEventType, "");
}

void CommonTrackingEventsService::TrackLoadingCompleted(const std::string& context, int64_t milliseconds) {
    // The second argument selects the template Track. The initialisers follow the field order of
    // the struct, time before context, which is the reverse of this method's parameters.
    Track("LoadingTime", LoadingCompletedTrackingEvent{.timeForLoad = milliseconds, .context = context});
}

void CommonTrackingEventsService::TrackLocalNotification(const std::string& localNotificationId) {
    Track("LocalNotification", LocalNotificationTrackingEvent{.localNotificationId = localNotificationId});
}

void CommonTrackingEventsService::TrackGraphAction(const std::string& graphTrackingEvent, const std::string& playerId) {
    Track("GraphAction", GraphActionTrackingEvent{.graphTrackingEvent = graphTrackingEvent, .playerId = playerId});
}

void CommonTrackingEventsService::TrackFps(int fps, int minFps, const std::string& context) {
    // The record is serialised without default values, so a reading of 0 is left out: fps 0,
    // minFps 0 and context "menu" yield only the context.
    Track("Fps", FpsTrackingEvent{.fps = fps, .minFps = minFps, .context = context});
}

void CommonTrackingEventsService::TrackCrash(const std::string& errorMessage) {
    Track("Crash", CrashTrackingEvent{.message = errorMessage});
}

void CommonTrackingEventsService::TrackAdvertisingId(const std::string& advertisingId, bool trackingEnabled) {
    Track("Advertising", AdvertisingTrackingEvent{.advertisingId = advertisingId, .trackingEnabled = trackingEnabled});
}

void CommonTrackingEventsService::TrackAppInstall(bool earlyAccessPlayer) {
    Track("AppInstall", ApplicationInstallTrackingEvent{.deviceData = deviceData.GetDeviceDataInfoForTracking(),
                                                        .earlyAccessPlayer = earlyAccessPlayer});
}

void CommonTrackingEventsService::TrackAppStart() {
    Track("AppStart", ApplicationStartTrackingEvent{.deviceData = deviceData.GetDeviceDataInfoForTracking(),
                                                    .timeZone = TimeZoneText()});
}

void CommonTrackingEventsService::TrackAppFocus(bool hasFocus) {
    // The flag picks the event name, so there is no payload from which a false could be dropped as
    // a default value.
    Track(hasFocus ? "AppGotFocus" : "AppLostFocus");
}

void CommonTrackingEventsService::TrackAppPause(bool pauseStatus) {
    Track(pauseStatus ? "AppPaused" : "AppResumed");
}

void CommonTrackingEventsService::TrackAppQuit() {
    Track("AppQuit");
}

void CommonTrackingEventsService::TrackSwitchAccount(const std::string& oldUserId, const std::string& newUserId) {
    Track("SwitchAccounts", SwitchAccountTrackingEvent{.oldUserId = oldUserId, .newUserId = newUserId});
}

void CommonTrackingEventsService::TrackATTStatus(int status, bool popup) {
    Track("ATTStatus", ATTStatusTrackingEvent{.status = status, .popup = popup});
}

void CommonTrackingEventsService::TrackPerformance(const PerformanceTrackingEvent& performance) {
    Track("Performance", performance);
}

std::string CommonTrackingEventsService::TimeZoneText() {
    // The offset is asked for at the present instant, because a zone's offset can change during
    // the year with daylight saving time.
    return TimeZoneText(engine::DeviceClock::UtcOffset(engine::DeviceClock::UtcNow()));
}

std::string CommonTrackingEventsService::TimeZoneText(TimeSpan offset) {
    // The sign is taken before the absolute value and printed on its own. An offset of -30 minutes
    // has 0 whole hours, so a sign left to the hour number would be lost; this way the text is
    // (GMT-00:30).
    const bool negative = offset < TimeSpan::Zero();
    // The division drops any part of a minute, toward zero.
    const int64_t minutes = std::llabs(offset.Ticks() / TimeSpan::kTicksPerMinute);
    // For an offset of -3 h 30 min, minutes is 210: 210 / 60 = 3 and 210 % 60 = 30, each padded to
    // two digits, which gives (GMT-03:30).
    return fmt::format("(GMT{}{:02}:{:02})", negative ? '-' : '+', minutes / 60, minutes % 60);
}

}  // namespace grix
