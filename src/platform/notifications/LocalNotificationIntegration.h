#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace grix {

/// One delivered notification as the iOS side reports it.
struct LocalNotificationData {
    std::string notificationId;
    std::string alertBody;
    /// Negative for none.
    int badgeNumber = -1;
};

/// A colour of a notification, one byte a channel.
struct NotificationColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

/// The device's local notifications, in the Android manner: one channel, notifications scheduled and cancelled by a
/// numeric id.
class ILocalNotificationIntegrationAndroid {
public:
    virtual ~ILocalNotificationIntegrationAndroid() = default;

    virtual void CreateChannel() = 0;
    virtual int SendNotification(TimeSpan delay, const std::optional<std::string>& title, const std::string& message,
                                 NotificationColor bgColor, const std::optional<std::string>& bigIcon,
                                 const std::optional<std::string>& channel) = 0;
    virtual int SendRepeatingNotification(TimeSpan delay, TimeSpan timeout, const std::optional<std::string>& title,
                                          const std::string& message, NotificationColor bgColor,
                                          const std::optional<std::string>& bigIcon,
                                          const std::optional<std::string>& channel) = 0;
    virtual int SendRepeatingNotification(int id, TimeSpan delay, TimeSpan timeout,
                                          const std::optional<std::string>& title, const std::string& message,
                                          NotificationColor bgColor, const std::optional<std::string>& bigIcon,
                                          const std::optional<std::string>& channel) = 0;
    virtual int SendNotification(int id, TimeSpan delay, const std::optional<std::string>& title,
                                 const std::string& message, NotificationColor bgColor,
                                 const std::optional<std::string>& bigIcon, const std::optional<std::string>& channel,
                                 std::optional<TimeSpan> timeout = std::nullopt) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void ClearNotifications() = 0;
};

/// A registration for notifications that is stepped once a frame: each step answers false once it has ended, and
/// leaves its latest value, whether the player allowed notifications.
class INotificationRegistration {
public:
    virtual ~INotificationRegistration() = default;
    virtual bool MoveNext() = 0;
    virtual bool Current() const = 0;
};

/// The device's local notifications in the iOS manner.
class ILocalNotificationIntegrationIos {
public:
    virtual ~ILocalNotificationIntegrationIos() = default;

    virtual std::unique_ptr<INotificationRegistration> RegisterForNotifications() = 0;
    virtual std::vector<LocalNotificationData> GetDeliveredNotifications() = 0;
    virtual void SetIconBadgeNumber(int iconBadgeNumber) = 0;
    virtual void RemoveAllScheduledNotifications() = 0;
    virtual void RemoveAllDeliveredNotifications() = 0;
    virtual void CancelScheduledNotifications(const std::vector<std::string>& notificationIds) = 0;
    virtual bool CancelScheduledNotification(const std::string& notificationId) = 0;
    virtual void ScheduleNotification(const std::string& notificationId, const std::string& title,
                                      const std::string& messageBody, TimeSpan delay) = 0;
};

/// The desktop's notification tray: it keeps what is scheduled, shows each notification in the log once it is due,
/// and keeps the shown ones until they are cleared.
class DesktopLocalNotificationIntegration : public ILocalNotificationIntegrationAndroid {
public:
    static constexpr const char* defaultChannel = "default";

    struct Scheduled {
        std::optional<std::string> title;
        std::string message;
        std::string channel;
        /// The device's local time.
        DateTime fireTime;
        std::optional<TimeSpan> repeatInterval;
    };

    void CreateChannel() override;
    int SendNotification(TimeSpan delay, const std::optional<std::string>& title, const std::string& message,
                         NotificationColor bgColor, const std::optional<std::string>& bigIcon,
                         const std::optional<std::string>& channel) override;
    int SendRepeatingNotification(TimeSpan delay, TimeSpan timeout, const std::optional<std::string>& title,
                                  const std::string& message, NotificationColor bgColor,
                                  const std::optional<std::string>& bigIcon,
                                  const std::optional<std::string>& channel) override;
    int SendRepeatingNotification(int id, TimeSpan delay, TimeSpan timeout, const std::optional<std::string>& title,
                                  const std::string& message, NotificationColor bgColor,
                                  const std::optional<std::string>& bigIcon,
                                  const std::optional<std::string>& channel) override;
    int SendNotification(int id, TimeSpan delay, const std::optional<std::string>& title, const std::string& message,
                         NotificationColor bgColor, const std::optional<std::string>& bigIcon,
                         const std::optional<std::string>& channel,
                         std::optional<TimeSpan> timeout = std::nullopt) override;
    void CancelNotification(int id) override;
    void ClearNotifications() override;

    /// Shows what has come due by the device's local time; a repeating one is scheduled again.
    void ShowDueNotifications();

    bool HasChannel() const { return channelCreated; }
    const std::map<int, Scheduled>& GetScheduled() const { return scheduled; }
    const std::vector<Scheduled>& GetShown() const { return shown; }

private:
    static int RandomId();

    bool channelCreated = false;
    std::map<int, Scheduled> scheduled;
    std::vector<Scheduled> shown;
};

/// An Android side that does nothing; its sends answer 0.
class DummyLocalNotificationIntegrationAndroid : public ILocalNotificationIntegrationAndroid {
public:
    void CreateChannel() override {}
    int SendNotification(TimeSpan /*delay*/, const std::optional<std::string>& /*title*/,
                         const std::string& /*message*/, NotificationColor /*bgColor*/,
                         const std::optional<std::string>& /*bigIcon*/,
                         const std::optional<std::string>& /*channel*/) override {
        return 0;
    }
    int SendRepeatingNotification(TimeSpan /*delay*/, TimeSpan /*timeout*/, const std::optional<std::string>& /*title*/,
                                  const std::string& /*message*/, NotificationColor /*bgColor*/,
                                  const std::optional<std::string>& /*bigIcon*/,
                                  const std::optional<std::string>& /*channel*/) override {
        return 0;
    }
    int SendRepeatingNotification(int /*id*/, TimeSpan /*delay*/, TimeSpan /*timeout*/,
                                  const std::optional<std::string>& /*title*/, const std::string& /*message*/,
                                  NotificationColor /*bgColor*/, const std::optional<std::string>& /*bigIcon*/,
                                  const std::optional<std::string>& /*channel*/) override {
        return 0;
    }
    int SendNotification(int /*id*/, TimeSpan /*delay*/, const std::optional<std::string>& /*title*/,
                         const std::string& /*message*/, NotificationColor /*bgColor*/,
                         const std::optional<std::string>& /*bigIcon*/, const std::optional<std::string>& /*channel*/,
                         std::optional<TimeSpan> /*timeout*/ = std::nullopt) override {
        return 0;
    }
    void CancelNotification(int /*id*/) override {}
    void ClearNotifications() override {}
};

/// An iOS side that does nothing, for a platform without it.
class DummyLocalNotificationIntegrationIos : public ILocalNotificationIntegrationIos {
public:
    /// Yields false once and ends.
    std::unique_ptr<INotificationRegistration> RegisterForNotifications() override;
    std::vector<LocalNotificationData> GetDeliveredNotifications() override { return {}; }
    void SetIconBadgeNumber(int /*iconBadgeNumber*/) override {}
    void RemoveAllScheduledNotifications() override {}
    void RemoveAllDeliveredNotifications() override {}
    void CancelScheduledNotifications(const std::vector<std::string>& /*notificationIds*/) override {}
    bool CancelScheduledNotification(const std::string& /*notificationId*/) override { return true; }
    void ScheduleNotification(const std::string& /*notificationId*/, const std::string& /*title*/,
                              const std::string& /*messageBody*/, TimeSpan /*delay*/) override {}
};

}  // namespace grix
