#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/Tracked.h"

namespace grix {

class Archive;
class LocalNotificationSystem;
class LocalNotificationTracker;

/// The scheduled reminders with their fire times, kept in "notifications.json".
struct ScheduledLocalNotificationsData {
    static constexpr const char* fileName = "notifications.json";

    /// Milliseconds since 1970 UTC, by reminder id.
    OrderedMap<std::string, int64_t> notifications;

    /// The ids whose time has passed by the client clock, in the map's order.
    std::vector<std::string> GetOldNotifications() const;
    bool RemoveScheduledLocalNotification(const std::string& localNotificationId);
    void AddScheduleNotification(const std::string& localNotificationId, int64_t scheduledTime);

    void Describe(Archive& archive);
};

/// Records when each scheduled reminder is due, so that one that fired while the game was away is reported once.
class LocalNotificationTrackingManager : public Tracked {
public:
    /// How often the reminders that came due are dropped.
    static constexpr TimeSpan cleanUpFrequency = TimeSpan::FromSeconds(5);

    LocalNotificationTrackingManager(LocalNotificationSystem& localNotificationSystem,
                                     LocalNotificationTracker& tracker);

    /// Every frame: drops, unreported, the reminders that came due while the game ran.
    void Update();
    /// Reports those that came due while the game was away.
    void TrackShownNotifications();

    const ScheduledLocalNotificationsData& Data() const { return data; }

private:
    void OnScheduled(const std::string& notificationId, const std::string& alertBody, DateTime fireDateUtc);
    void OnCanceled(const std::string& notificationId);
    void Save() const;

    LocalNotificationTracker& tracker;
    ScheduledLocalNotificationsData data;
    DateTime nextRemoveTime;
};

}  // namespace grix
