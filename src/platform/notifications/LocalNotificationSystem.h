#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "platform/notifications/LocalNotificationIntegration.h"

namespace grix {

/// The scheduling front over the device's local notifications: one device notification per reminder id, always at a
/// nice time. Owned by LocalNotificationManager.
class LocalNotificationSystem {
public:
    static constexpr const char* clearNotificationId = "clear_notification_badge";
    static constexpr const char* notificationTitle = "Brevlen";

    explicit LocalNotificationSystem(std::unique_ptr<ILocalNotificationIntegrationAndroid> integrationAndroid =
                                         std::make_unique<DesktopLocalNotificationIntegration>(),
                                     std::unique_ptr<ILocalNotificationIntegrationIos> integrationIos =
                                         std::make_unique<DummyLocalNotificationIntegrationIos>());

    /// Each notification that the iOS side reports as delivered.
    Event<const LocalNotificationData&> onLocalNotificationShown;
    /// After a reminder was handed to the device: id, text and the fire time asked for (UTC).
    Event<const std::string&, const std::string&, DateTime> onScheduledLocalNotification;
    Event<const std::string&> onCanceledSheduledLocalNotification;

    void RegisterForNotifications(std::function<void()> onSuccess);
    /// Nothing for an empty text or for a nice time less than a whole second ahead.
    void ScheduleNotification(const std::string& notificationId, const std::string& alertBody, DateTime fireDateUtc,
                              TimeSpan niceTimeOffset);
    void RescheduleNotification(const std::string& notificationId, const std::string& alertBody, DateTime fireDate);
    void CancelScheduledNotification(const std::string& notificationId);

    void HandleIosNotifications();
    void CheckIosRegistration();
    void ClearShownNotifications();
    void ResetIosIconBadgeNumber();

    /// The device id of a reminder: the same for the same text on every run.
    static int AndroidId(const std::string& notificationId);

    ILocalNotificationIntegrationAndroid& IntegrationAndroid() { return *integrationAndroid; }

private:
    std::unique_ptr<ILocalNotificationIntegrationAndroid> integrationAndroid;
    std::unique_ptr<ILocalNotificationIntegrationIos> integrationIos;
    std::function<void()> onRegistered;
    std::unique_ptr<INotificationRegistration> pendingRegistration;
};

/// The nice-time rule of every reminder: none fires at night.
namespace NotificationUtil {

/// From 23:00 on, 08:00 of the next day plus the offset; up to 07:59, 08:00 of the same day plus the offset; else as
/// it is. On the device's local time.
DateTime NiceTime(DateTime localTime, TimeSpan offset);

/// Places the reminder at the nice time of `atTimeUtc`, unless that is later than `latestTime`.
bool RescheduleAtNiceTime(LocalNotificationSystem& localNotificationSystem, const std::string& notificationId,
                          const std::string& message, DateTime atTimeUtc, int niceTimeOffsetMinutes,
                          std::optional<DateTime> latestTime = std::nullopt);

DateTime LocalToUtc(DateTime localTime);

}  // namespace NotificationUtil
}  // namespace grix
