#pragma once

#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Tracked.h"

namespace grix {

class FtueTrackingService;
class GameConfig;
class LocalNotificationSystem;
class LocalNotificationTracker;
class LocalNotificationTrackingManager;
class LocalNotificationTriggers;
class Settings;
class UserProgression;
struct LocalNotificationData;

/// The local reminders of the game: the scheduling front, the record of what is due, and the feature triggers. The
/// composition root builds it when the client has views, updates it each frame and registers it once at the end of
/// its start-up.
class LocalNotificationManager : public Tracked {
public:
    LocalNotificationManager(FtueTrackingService& ftueTrackingService,
                             LocalNotificationTracker& localNotificationTracker, const GameConfig& gameConfig,
                             UserProgression& userProgression, Settings& settings,
                             std::unique_ptr<LocalNotificationSystem> localNotificationSystem = nullptr);
    ~LocalNotificationManager();

    void Update();
    void OnApplicationPause(bool pauseStatus);
    /// Once per install: the channel is made and the triggers run again.
    void TryRegisterForNotifications();
    /// For developers: two reminders, 10 and 20 s from now.
    void TestLocalNotifications();

    LocalNotificationSystem& System() { return *localNotificationSystem; }
    LocalNotificationTrackingManager& TrackingManager() { return *localNotificationTrackingManager; }

private:
    void OnLocalNotificationShown(const LocalNotificationData& localNotificationData);
    void OnRescheduledNotification(const std::string& notificationId, const std::string& alertBody,
                                   DateTime fireDateUtc);

    Settings& settings;
    std::unique_ptr<LocalNotificationSystem> localNotificationSystem;
    std::unique_ptr<LocalNotificationTrackingManager> localNotificationTrackingManager;
    std::unique_ptr<LocalNotificationTriggers> localNotificationTriggers;
};

}  // namespace grix
