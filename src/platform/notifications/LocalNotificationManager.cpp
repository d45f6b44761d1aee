/*
 * Wires the local reminders together: one object schedules, one keeps the record of due times, and
 * one holds the feature triggers. The scheduler is built first because the other two keep
 * references to it and listen to or call it. At construction and on each return to the foreground,
 * reminders that came due are reported before the triggers place new ones. The per-frame update
 * passes on delivered notifications and lets the record drop what has expired.
 */
#include "platform/notifications/LocalNotificationManager.h"

#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "platform/notifications/LocalNotificationSystem.h"
#include "platform/notifications/LocalNotificationTrackingManager.h"
#include "platform/notifications/LocalNotificationTriggers.h"
#include "settings/Settings.h"

namespace grix {

LocalNotificationManager::LocalNotificationManager(FtueTrackingService& /*ftueTrackingService*/,
                                                   LocalNotificationTracker& localNotificationTracker,
                                                   const GameConfig& gameConfig, UserProgression& userProgression,
                                                   Settings& settings, std::unique_ptr<LocalNotificationSystem> system)
    : settings(settings),
      localNotificationSystem(system != nullptr ? std::move(system) : std::make_unique<LocalNotificationSystem>()) {
    localNotificationSystem->onLocalNotificationShown.Subscribe(this,
                                                                &LocalNotificationManager::OnLocalNotificationShown);
    localNotificationSystem->onScheduledLocalNotification.Subscribe(
        this, &LocalNotificationManager::OnRescheduledNotification);
    // Must exist before the triggers first run. It subscribes to the scheduling events, so it
    // records what they place, and its constructor reports reminders left from an earlier run. Run
    // afterwards, a trigger such as "reactivation1" would already have overwritten the old due
    // time under the same id.
    localNotificationTrackingManager =
        std::make_unique<LocalNotificationTrackingManager>(*localNotificationSystem, localNotificationTracker);
    localNotificationTriggers =
        std::make_unique<LocalNotificationTriggers>(*localNotificationSystem, gameConfig, userProgression);
    localNotificationTriggers->OnStart();
}

// Defined here, where the member types are complete, as unique_ptr needs that to delete them.
LocalNotificationManager::~LocalNotificationManager() = default;

void LocalNotificationManager::Update() {
    localNotificationSystem->HandleIosNotifications();
    localNotificationSystem->CheckIosRegistration();
    localNotificationTrackingManager->Update();
}

void LocalNotificationManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        return;
    }
    localNotificationSystem->ClearShownNotifications();
    // Has to come before the triggers, which overwrite due times under the same ids.
    localNotificationTrackingManager->TrackShownNotifications();
    localNotificationTriggers->OnStart();
}

void LocalNotificationManager::TryRegisterForNotifications() {
    if (settings.IsRegisteredForNotifications()) {
        return;
    }
    // Set before registering, so a second call returns at once.
    settings.SetRegisteredForNotifications(true);
    localNotificationSystem->RegisterForNotifications([this] { localNotificationTriggers->OnStart(); });
}

void LocalNotificationManager::TestLocalNotifications() {
    const DateTime now = engine::DeviceClock::UtcNow();
    // Both still pass through the nice-time rule: tried at 23:30 local time, they land together at
    // 08:00.
    localNotificationSystem->ScheduleNotification("test_10", "Test 10", now + TimeSpan::FromSeconds(10),
                                                  TimeSpan::Zero());
    localNotificationSystem->ScheduleNotification("test_20", "Test 20", now + TimeSpan::FromSeconds(20),
                                                  TimeSpan::Zero());
}

// The system's own events need no more than the tracking manager already does with them.
void LocalNotificationManager::OnLocalNotificationShown(const LocalNotificationData& /*localNotificationData*/) {}

void LocalNotificationManager::OnRescheduledNotification(const std::string& /*notificationId*/,
                                                         const std::string& /*alertBody*/, DateTime /*fireDateUtc*/) {}

}  // namespace grix
