/*
 * Turns game activity into analytics events: some trackers forward a call at once, others keep
 * state between calls to work out what to send. A loading time needs StartLoading before
 * CompleteLoading, and screen changes go through UiTracker so that it knows the previous screen.
 * The performance tracker counts calls of Update, gathers time and memory peaks at each try and
 * sends a sample once the configured period has passed.
 */
#include "platform/tracking/Trackers.h"

#include <algorithm>
#include <array>

#include "core/logging/GrixLogger.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Memory.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "platform/tracking/TrackingEventService.h"
#include "sdk/tracking/CommonTrackingEventsService.h"

namespace grix {
namespace {

constexpr int64_t kBytesPerMb = 1024 * 1024;

// Drops the fraction, so 5.9 MB gives 5.
int ToMb(int64_t bytes) {
    return static_cast<int>(bytes / kBytesPerMb);
}

}  // namespace

LoadingTimeTracker::LoadingTimeTracker(CommonTrackingEventsService& trackingEventService)
    : trackingEventService(trackingEventService) {}

// A second start before completion replaces the context and time of the first, which is then not
// reported.
void LoadingTimeTracker::StartLoading(const std::string& context) {
    loadingContext = context;
    loadStartTime = engine::Time::UnscaledNow();
    GrixLogger::LogDebug(LogCategory::Loading, "Start loading: " + context);
}

void LoadingTimeTracker::CompleteLoading() {
    if (!(loadStartTime > 0)) {
        return;
    }
    GrixLogger::LogDebug(LogCategory::Loading, "Complete loading: " + loadingContext);
    // A load started at 12.5 seconds and completed at 14 seconds reports 1500 ms.
    const auto milliseconds = static_cast<int64_t>((engine::Time::UnscaledNow() - loadStartTime) * 1000.0F);
    trackingEventService.TrackLoadingCompleted(loadingContext, milliseconds);
    loadStartTime = 0;
}

// The clock counts from the start of the run, so its value is itself the start-up time. A load in
// progress is not touched.
void LoadingTimeTracker::AppStartCompleted() {
    const auto milliseconds = static_cast<int64_t>(engine::Time::UnscaledNow() * 1000.0F);
    GrixLogger::LogDebug(LogCategory::Loading, "App start completed in {}ms", milliseconds);
    trackingEventService.TrackLoadingCompleted("AppStart", milliseconds);
}

LevelMovesTracker::LevelMovesTracker(TrackingEventService& /*trackingEventService*/,
                                     UserProgressionData& /*userProgressionData*/, const Universe& /*universe*/) {}

void LevelMovesTracker::TrackPlayerMove(const std::string& /*levelId*/, int /*turn*/, const std::string& /*move*/,
                                        const std::string& /*extraDetails*/, const std::string& /*gameRoundId*/) {}

UiTracker::UiTracker(TrackingEventService& trackingEventService) : trackingEventService(trackingEventService) {}

// A repeat of the current screen is ignored, which also keeps previousScreen from becoming equal
// to currentScreen.
void UiTracker::Show(const std::string& nextScreen, bool redDot, bool tutorial) {
    if (nextScreen == currentScreen) {
        return;
    }
    previousScreen = currentScreen;
    currentScreen = nextScreen;
    trackingEventService.TrackUi(currentScreen, previousScreen, redDot, tutorial);
}

// The current screen is pushed before Show replaces it, so that HideLastPopup can return to it.
// From "map", opening "shop" and then "offer" stacks map and shop; two hides then report shop and
// map.
void UiTracker::ShowPopup(const std::string& nextScreen, bool redDot, bool tutorial) {
    if (nextScreen == currentScreen) {
        return;
    }
    popupContext.push_back(currentScreen);
    Show(nextScreen, redDot, tutorial);
}

void UiTracker::HideLastPopup() {
    if (popupContext.empty()) {
        return;
    }
    // Copied, since pop_back destroys the element that back() refers to.
    const std::string screen = popupContext.back();
    popupContext.pop_back();
    Show(screen, false, false);
}

// Sent without going through Show, so the current screen and the popup stack stay as they are.
void UiTracker::MemoryWarning() {
    trackingEventService.TrackUi("memory warning", {}, false, false);
}

SocialTracker::SocialTracker(TrackingEventService& trackingEventService) : trackingEventService(trackingEventService) {}

// Indexed by the enum's value, so the names must stay in the order of GraphTrackingEvent. For a
// value without a name, at() throws instead of reading past the array.
const char* SocialTracker::EventName(GraphTrackingEvent graphTrackingEvent) {
    static constexpr std::array<const char*, 16> eventNames = {
        "google_authenticated",
        "google_authentication_failed",
        "google_server_auth_code",
        "google_server_auth_code_failed",
        "google_connected",
        "google_connected_switched",
        "google_connect_cancelled_switch",
        "google_connect_failed",
        "google_disconnected",
        "game_center_authenticated",
        "game_center_authentication_failed",
        "game_center_connected",
        "game_center_connected_switched",
        "game_center_connect_cancelled_switch",
        "game_center_connect_failed",
        "game_center_disconnected",
    };
    return eventNames.at(static_cast<size_t>(graphTrackingEvent));
}

void SocialTracker::GraphAction(GraphTrackingEvent graphTrackingEvent, const std::string& playerId) {
    trackingEventService.TrackGraphAction(EventName(graphTrackingEvent), playerId);
}

LocalNotificationTracker::LocalNotificationTracker(CommonTrackingEventsService& trackingEventService)
    : trackingEventService(trackingEventService) {}

void LocalNotificationTracker::TrackLocalNotification(const std::string& localNotificationId, int64_t /*triggerTime*/) {
    trackingEventService.TrackLocalNotification(localNotificationId);
}

StoreTracker::StoreTracker(TrackingEventService& trackingEventService) : trackingEventService(trackingEventService) {}

void StoreTracker::TrackBrastovelOfferShown(const std::string& productId, const std::string& offerId,
                                            const std::string& uniqueOfferId, const std::string& screenId) {
    trackingEventService.TrackBrastovelOfferShown(productId, offerId, uniqueOfferId, screenId);
}

void StoreTracker::TrackBrastovelOfferInspected(const std::string& productId, const std::string& offerId,
                                                const std::string& uniqueOfferId, const std::string& screenId) {
    trackingEventService.TrackBrastovelOfferInspected(productId, offerId, uniqueOfferId, screenId);
}

void StoreTracker::TrackBrastovelStoreVisit(const std::string& screenId, const std::string& previousScreenId) {
    trackingEventService.TrackBrastovelStoreVisit(screenId, previousScreenId);
}

PerformanceTracker::PerformanceTracker(CommonTrackingEventsService& trackingEventService, const ISettings& settings)
    : trackingEventService(trackingEventService), lastSampleTime(engine::DeviceClock::LocalNow()), settings(settings) {
    engine::Application::onLowMemory.Subscribe(this, &PerformanceTracker::OnLowMemory);
}

// Counts returns to the game, not departures: a pause followed by a resume adds one.
void PerformanceTracker::OnApplicationPause(bool pause) {
    if (!pause) {
        ++numAppSwitches;
    }
}

void PerformanceTracker::Update() {
    ++frameCount;
    if (frameCount >= tryTrackFrameFrequency) {
        frameCount = 0;
        TryTrack();
    }
}

void PerformanceTracker::TryTrack() {
    const DateTime now = engine::DeviceClock::LocalNow();
    // The local clock can jump, so each step is held between zero and maxStep: a clock set back
    // adds nothing, and an hour without updates adds 5 seconds. lastSampleTime moves at each try,
    // not only when a sample is sent.
    const TimeSpan step = std::clamp(now - lastSampleTime, TimeSpan::Zero(), maxStep);
    lastSampleTime = now;
    totalTime += step;
    timeSinceLastSample += step;
    maxMemoryUsedIos = std::max(maxMemoryUsedIos, ToMb(engine::Memory::ResidentBytes()));
    maxTotalAllocated = std::max(maxTotalAllocated, ToMb(engine::Memory::UsedBytes()));

    // timeSinceLastSample starts at one day, so the first try sends a sample at once for any
    // period up to a day.
    if (timeSinceLastSample >= TimeSpan::FromSeconds(settings.GetTrackingRefreshRateSeconds())) {
        timeSinceLastSample = TimeSpan::Zero();
        TrackSample();
    }
}

void PerformanceTracker::TrackSample() {
    // Done before the readings, so that the sample shows the memory still in use after the
    // release.
    if (settings.DoGcBeforeTracking()) {
        engine::Memory::ReleaseUnused();
    }

    PerformanceTrackingEvent sample;
    sample.monoUsed = ToMb(engine::Memory::UsedBytes());
    sample.monoHeap = ToMb(engine::Memory::ReservedBytes());
    sample.totalAllocated = sample.monoUsed;
    // The peaks cover the whole run. They are raised with the fresh readings too, so a sample's
    // maximum is not below its own current value.
    maxTotalAllocated = std::max(maxTotalAllocated, sample.totalAllocated);
    sample.memoryUsedIos = ToMb(engine::Memory::ResidentBytes());
    maxMemoryUsedIos = std::max(maxMemoryUsedIos, sample.memoryUsedIos);
    sample.maxTotalAllocated = maxTotalAllocated;
    sample.maxMemoryUsedIos = maxMemoryUsedIos;
    sample.secondsSinceStart = static_cast<int>(engine::Time::UnscaledNow());
    // The sum of the limited steps, so it can fall behind secondsSinceStart after a long gap
    // between tries.
    sample.secondsPlayed = static_cast<int>(totalTime.WholeSeconds());
    sample.ram = engine::Memory::SystemMb();
    sample.context = settings.GetContext();
    sample.numAppSwitches = numAppSwitches;
    sample.numMemoryWarnings = numMemoryWarnings;
    sample.sampleIndex = sampleIndex;
    trackingEventService.TrackPerformance(sample);
    // Raised after the send, so the first sample carries index 0.
    ++sampleIndex;
}

}  // namespace grix
