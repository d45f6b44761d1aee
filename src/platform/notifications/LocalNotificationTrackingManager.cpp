/*
 * Keeps a saved map from reminder id to due time, fed by the scheduler's events. An entry that has
 * come due leaves the map in one of two ways: reported to the tracker, at construction or when the
 * manager asks on resume, or dropped silently by the periodic clean-up. Whichever runs first on a
 * due entry decides whether it is reported. Changes are written to disk at once, so the next run
 * can find what came due in between.
 */
#include "platform/notifications/LocalNotificationTrackingManager.h"

#include <filesystem>

#include "base/Archive.h"
#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "platform/notifications/LocalNotificationSystem.h"
#include "platform/tracking/Trackers.h"

namespace grix {

void ScheduledLocalNotificationsData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, notifications);
}

// Returns copies of the ids, so callers can erase entries while walking the result. An entry due
// exactly now is not old yet.
std::vector<std::string> ScheduledLocalNotificationsData::GetOldNotifications() const {
    const int64_t now = TimeManager::CurrentClientTimeUtc().ToUnixMilliseconds();
    std::vector<std::string> old;
    for (const auto& [id, time] : notifications) {
        if (time < now) {
            old.push_back(id);
        }
    }
    return old;
}

bool ScheduledLocalNotificationsData::RemoveScheduledLocalNotification(const std::string& localNotificationId) {
    return notifications.erase(localNotificationId);
}

// Placing an id again overwrites its time, so there is one entry per reminder and only its latest
// date can be reported.
void ScheduledLocalNotificationsData::AddScheduleNotification(const std::string& localNotificationId,
                                                              int64_t scheduledTime) {
    notifications[localNotificationId] = scheduledTime;
}

LocalNotificationTrackingManager::LocalNotificationTrackingManager(LocalNotificationSystem& localNotificationSystem,
                                                                   LocalNotificationTracker& tracker)
    : tracker(tracker) {
    localNotificationSystem.onScheduledLocalNotification.Subscribe(this,
                                                                   &LocalNotificationTrackingManager::OnScheduled);
    localNotificationSystem.onCanceledSheduledLocalNotification.Subscribe(
        this, &LocalNotificationTrackingManager::OnCanceled);
    // Loaded before the tracking call below, which needs the entries of the earlier run.
    data = SaveLoad::LoadOrCreateJson<ScheduledLocalNotificationsData>(ScheduledLocalNotificationsData::fileName);
    TrackShownNotifications();
}

void LocalNotificationTrackingManager::Save() const {
    try {
        SaveLoad::SaveJson(ScheduledLocalNotificationsData::fileName, data);
    } catch (const std::filesystem::filesystem_error& error) {
        // The next save writes the whole record again.
        GrixLogger::LogWarning(LogTopic::Notifications, "Could not save the notifications: {}", error.what());
    }
}

void LocalNotificationTrackingManager::OnScheduled(const std::string& notificationId, const std::string& /*alertBody*/,
                                                   DateTime fireDateUtc) {
    data.AddScheduleNotification(notificationId, fireDateUtc.ToUnixMilliseconds());
    Save();
}

void LocalNotificationTrackingManager::OnCanceled(const std::string& notificationId) {
    // Triggers often cancel ids that were not placed; the file is written only when an entry
    // really went.
    if (data.RemoveScheduledLocalNotification(notificationId)) {
        Save();
    }
}

void LocalNotificationTrackingManager::TrackShownNotifications() {
    const std::vector<std::string> old = data.GetOldNotifications();
    for (const std::string& id : old) {
        // The due time is read before the entry is erased, as at() throws for a missing id.
        tracker.TrackLocalNotification(id, data.notifications.at(id));
        data.RemoveScheduledLocalNotification(id);
    }
    if (!old.empty()) {
        Save();
    }
}

void LocalNotificationTrackingManager::Update() {
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    // After a clean-up at 12:00:00 the next one runs on the first frame later than 12:00:05. The
    // time moves on even when nothing was old.
    if (!(nextRemoveTime < now)) {
        return;
    }
    const std::vector<std::string> old = data.GetOldNotifications();
    for (const std::string& id : old) {
        data.RemoveScheduledLocalNotification(id);
    }
    if (!old.empty()) {
        Save();
    }
    nextRemoveTime = now + cleanUpFrequency;
}

}  // namespace grix
