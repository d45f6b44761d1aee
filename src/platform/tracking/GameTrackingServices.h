#pragma once

#include <memory>
#include <string>

#include "platform/tracking/Trackers.h"

namespace grix {

class CommonTrackingEventsService;
class FtueTrackingService;
class GameConfig;
class Settings;
class TrackingEventService;
class UserProgressionData;
struct Universe;

/// The performance tracker's settings: from the content and the local feature toggles.
class PerformanceTrackerSettings : public PerformanceTracker::ISettings {
public:
    PerformanceTrackerSettings(const GameConfig& gameConfig, const Settings& settings);

    bool DoGcBeforeTracking() const override;
    /// "in-game" while a battle runs, else "menus".
    std::string GetContext() const override;
    int GetTrackingRefreshRateSeconds() const override;

private:
    const GameConfig& gameConfig;
    const Settings& settings;
};

/// Owns the small trackers of the game's analytics events, built in this order. Owned by GameServices.
class GameTrackingServices {
public:
    GameTrackingServices(TrackingEventService& trackingEventService,
                         CommonTrackingEventsService& commonTrackingEventsService,
                         UserProgressionData& userProgressionData, const Universe& universe,
                         const GameConfig& gameConfig, const Settings& settings);
    ~GameTrackingServices();

    /// A load finished: its loading time, and the first-start funnel step once per player record.
    void TrackLoadingCompleted();

    std::unique_ptr<FtueTrackingService> ftueTrackingService;
    std::unique_ptr<LoadingTimeTracker> loadingTimeTracker;
    std::unique_ptr<LevelMovesTracker> levelMovesTracker;
    std::unique_ptr<UiTracker> uiTracker;
    std::unique_ptr<SocialTracker> socialTracker;
    std::unique_ptr<LocalNotificationTracker> localNotificationTracker;
    std::unique_ptr<StoreTracker> storeTracker;
    std::unique_ptr<IPerformanceTracker> performanceTracker;

private:
    std::unique_ptr<PerformanceTrackerSettings> performanceTrackerSettings;
};

}  // namespace grix
