#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/TimeSpan.h"
#include "base/Tracked.h"

namespace grix {

class CommonTrackingEventsService;
class TrackingEventService;
class UserProgressionData;
struct Universe;

// The small trackers that GameTrackingServices owns, each for one kind of analytics event.

/// Scene loading times and the time of the whole start-up, as "LoadingTime" events.
class LoadingTimeTracker {
public:
    explicit LoadingTimeTracker(CommonTrackingEventsService& trackingEventService);

    void StartLoading(const std::string& context);
    /// Nothing without a load started.
    void CompleteLoading();
    void AppStartCompleted();

private:
    CommonTrackingEventsService& trackingEventService;
    std::string loadingContext;
    /// Real seconds since start; 0 while no load runs.
    float loadStartTime = 0;
};

/// A hook for every move of a battle; reports nothing.
class LevelMovesTracker {
public:
    LevelMovesTracker(TrackingEventService& trackingEventService, UserProgressionData& userProgressionData,
                      const Universe& universe);

    void TrackPlayerMove(const std::string& levelId, int turn, const std::string& move, const std::string& extraDetails,
                         const std::string& gameRoundId);
};

/// The screen that the player looks at, with a stack of the popups over it: one "Ui" event per change.
class UiTracker {
public:
    explicit UiTracker(TrackingEventService& trackingEventService);

    void Show(const std::string& nextScreen, bool redDot, bool tutorial);
    void ShowPopup(const std::string& nextScreen, bool redDot, bool tutorial);
    void HideLastPopup();
    void MemoryWarning();
    const std::string& GetCurrentScreen() const { return currentScreen; }

private:
    TrackingEventService& trackingEventService;
    std::vector<std::string> popupContext;
    std::string currentScreen;
    std::string previousScreen;
};

GRIX_ENUM(GraphTrackingEvent, GoogleAuthenticated, GoogleAuthenticationFailed, GoogleAuthCode, GoogleAuthCodeFailed,
          GoogleConnected, GoogleConnectedSwitch, GoogleConnectCancelledSwitch, GoogleConnectFailed, GoogleDisconnected,
          GameCenterAuthenticated, GameCenterAuthenticationFailed, GameCenterConnected, GameCenterConnectedSwitch,
          GameCenterConnectCancelledSwitch, GameCenterConnectFailed, GameCenterDisconnected);

/// Every step of the platform sign-ins, as a "GraphAction" event with a fixed name.
class SocialTracker {
public:
    explicit SocialTracker(TrackingEventService& trackingEventService);

    void GraphAction(GraphTrackingEvent graphTrackingEvent, const std::string& playerId = {});
    static const char* EventName(GraphTrackingEvent graphTrackingEvent);

private:
    TrackingEventService& trackingEventService;
};

/// Reminders that fired while the game was away.
class LocalNotificationTracker {
public:
    explicit LocalNotificationTracker(CommonTrackingEventsService& trackingEventService);

    /// The trigger time is not sent.
    void TrackLocalNotification(const std::string& localNotificationId, int64_t triggerTime);

private:
    CommonTrackingEventsService& trackingEventService;
};

/// Store visits and the offers shown or inspected there.
class StoreTracker {
public:
    explicit StoreTracker(TrackingEventService& trackingEventService);

    void TrackBrastovelOfferShown(const std::string& productId, const std::string& offerId,
                                  const std::string& uniqueOfferId, const std::string& screenId);
    void TrackBrastovelOfferInspected(const std::string& productId, const std::string& offerId,
                                      const std::string& uniqueOfferId, const std::string& screenId);
    void TrackBrastovelStoreVisit(const std::string& screenId, const std::string& previousScreenId);

private:
    TrackingEventService& trackingEventService;
};

class IPerformanceTracker {
public:
    virtual ~IPerformanceTracker() = default;
    virtual void OnApplicationPause(bool pause) = 0;
    virtual void Update() = 0;
};

/// Memory and play-time samples, tried every 60 frames and sent once per configured period.
class PerformanceTracker : public IPerformanceTracker, public Tracked {
public:
    class ISettings {
    public:
        virtual ~ISettings() = default;
        virtual bool DoGcBeforeTracking() const = 0;
        virtual std::string GetContext() const = 0;
        virtual int GetTrackingRefreshRateSeconds() const = 0;
    };

    static constexpr int tryTrackFrameFrequency = 60;

    PerformanceTracker(CommonTrackingEventsService& trackingEventService, const ISettings& settings);

    void OnApplicationPause(bool pause) override;
    void Update() override;

    int SampleIndex() const { return sampleIndex; }

private:
    void TryTrack();
    void TrackSample();
    void OnLowMemory() { ++numMemoryWarnings; }

    CommonTrackingEventsService& trackingEventService;
    const TimeSpan maxStep = TimeSpan::FromSeconds(5);
    int sampleIndex = 0;
    int numAppSwitches = 0;
    int numMemoryWarnings = 0;
    TimeSpan totalTime;
    DateTime lastSampleTime;
    TimeSpan timeSinceLastSample = TimeSpan::FromDays(1);
    int frameCount = 0;
    int maxMemoryUsedIos = 0;
    int maxTotalAllocated = 0;
    const ISettings& settings;
};

}  // namespace grix
