/*
 * Builds the trackers over two event services and feeds the performance tracker its settings from
 * the game config and the feature toggles. The trackers refer to the services and data passed in
 * rather than owning them, so those must outlive this object.
 */
#include "platform/tracking/GameTrackingServices.h"

#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/TrackingEventService.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"

namespace grix {

PerformanceTrackerSettings::PerformanceTrackerSettings(const GameConfig& gameConfig, const Settings& settings)
    : gameConfig(gameConfig), settings(settings) {}

bool PerformanceTrackerSettings::DoGcBeforeTracking() const {
    return settings.GetFeatureToggle(FeatureToggle::GCBeforePerformanceTracking);
}

std::string PerformanceTrackerSettings::GetContext() const {
    return GlobalGameData::replayManager != nullptr ? "in-game" : "menus";
}

// A config without tracking settings gives 0. With a period of 0, PerformanceTracker sends a
// sample at each try, so every 60 frames.
int PerformanceTrackerSettings::GetTrackingRefreshRateSeconds() const {
    return gameConfig.tracking != nullptr ? gameConfig.tracking->performanceTrackingFrequencySeconds : 0;
}

GameTrackingServices::GameTrackingServices(TrackingEventService& trackingEventService,
                                           CommonTrackingEventsService& commonTrackingEventsService,
                                           UserProgressionData& userProgressionData, const Universe& universe,
                                           const GameConfig& gameConfig, const Settings& settings)
    : ftueTrackingService(std::make_unique<FtueTrackingService>(trackingEventService, userProgressionData)),
      loadingTimeTracker(std::make_unique<LoadingTimeTracker>(commonTrackingEventsService)),
      levelMovesTracker(std::make_unique<LevelMovesTracker>(trackingEventService, userProgressionData, universe)),
      uiTracker(std::make_unique<UiTracker>(trackingEventService)),
      socialTracker(std::make_unique<SocialTracker>(trackingEventService)),
      localNotificationTracker(std::make_unique<LocalNotificationTracker>(commonTrackingEventsService)),
      storeTracker(std::make_unique<StoreTracker>(trackingEventService)),
      performanceTrackerSettings(std::make_unique<PerformanceTrackerSettings>(gameConfig, settings)) {
    // Built in the body because performanceTracker is declared before performanceTrackerSettings.
    // Members are initialised in declaration order, so in the list above the settings pointer
    // would be dereferenced before it was set.
    performanceTracker = std::make_unique<PerformanceTracker>(commonTrackingEventsService, *performanceTrackerSettings);
}

// Defaulted here, where FtueTrackingService is a complete type. The header only declares it, and
// unique_ptr cannot delete an incomplete type.
GameTrackingServices::~GameTrackingServices() = default;

void GameTrackingServices::TrackLoadingCompleted() {
    // Sends nothing if no load was started, but the funnel step below is tried all the same.
    loadingTimeTracker->CompleteLoading();
    ftueTrackingService->TrackFirstAppStartLoading();
}

}  // namespace grix
