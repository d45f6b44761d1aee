/*
 * Stands in for a phone's notification tray with two in-memory collections: scheduled entries
 * keyed by id, and copies of those already shown. The send variants all end in the one overload
 * that takes an id and an optional repeat interval, which stores the entry with its due time.
 * Nothing fires by itself: ShowDueNotifications has to be called regularly to move due entries on.
 * Neither collection is written to disk here. The iOS side only answers a registration request
 * with a refusal.
 */
#include "platform/notifications/LocalNotificationIntegration.h"

#include <random>

#include "core/logging/GrixLogger.h"
#include "engine/device/DeviceClock.h"

namespace grix {
namespace {

class DeniedRegistration : public INotificationRegistration {
public:
    // The first step returns true, so that the caller gets to read Current, and later steps return
    // false. The exchange tests and sets the flag in one go.
    bool MoveNext() override { return !std::exchange(stepped, true); }
    bool Current() const override { return false; }

private:
    bool stepped = false;
};

}  // namespace

void DesktopLocalNotificationIntegration::CreateChannel() {
    GrixLogger::LogDebug(LogTopic::Notifications, std::string("[Android] Creating default channel: ") + defaultChannel);
    // Sending does not depend on this flag; it only feeds HasChannel.
    channelCreated = true;
}

int DesktopLocalNotificationIntegration::RandomId() {
    // The generator is seeded once and kept between calls. Ids run from 0 to the largest int and
    // are not checked against those in use; a repeated one would replace the scheduled entry.
    static std::mt19937 random(std::random_device{}());
    return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max())(random);
}

int DesktopLocalNotificationIntegration::SendNotification(TimeSpan delay, const std::optional<std::string>& title,
                                                          const std::string& message, NotificationColor bgColor,
                                                          const std::optional<std::string>& bigIcon,
                                                          const std::optional<std::string>& channel) {
    // No interval is passed, so the entry is shown once. The returned id is what the caller needs
    // to cancel it.
    return SendNotification(RandomId(), delay, title, message, bgColor, bigIcon, channel);
}

int DesktopLocalNotificationIntegration::SendRepeatingNotification(
    TimeSpan delay, TimeSpan timeout, const std::optional<std::string>& title, const std::string& message,
    NotificationColor bgColor, const std::optional<std::string>& bigIcon, const std::optional<std::string>& channel) {
    // The timeout becomes the repeat interval, while the delay alone sets the first showing.
    return SendNotification(RandomId(), delay, title, message, bgColor, bigIcon, channel, timeout);
}

int DesktopLocalNotificationIntegration::SendRepeatingNotification(
    int id, TimeSpan delay, TimeSpan timeout, const std::optional<std::string>& title, const std::string& message,
    NotificationColor bgColor, const std::optional<std::string>& bigIcon, const std::optional<std::string>& channel) {
    return SendNotification(id, delay, title, message, bgColor, bigIcon, channel, timeout);
}

// Colour and icon have no use in a log and are dropped. A zero or negative delay makes the entry
// due at the next ShowDueNotifications.
int DesktopLocalNotificationIntegration::SendNotification(int id, TimeSpan delay,
                                                          const std::optional<std::string>& title,
                                                          const std::string& message, NotificationColor /*bgColor*/,
                                                          const std::optional<std::string>& /*bigIcon*/,
                                                          const std::optional<std::string>& channel,
                                                          std::optional<TimeSpan> timeout) {
    GrixLogger::LogDebug(LogTopic::Notifications, "[Android] Scheduling notification, id: {}, title: {}, message: {}",
                         id, title.value_or(""), message);
    // Under an id that is already scheduled, the new one replaces the old, as on a phone.
    scheduled[id] =
        Scheduled{title, message, channel.value_or(defaultChannel), engine::DeviceClock::LocalNow() + delay, timeout};
    return id;
}

void DesktopLocalNotificationIntegration::CancelNotification(int id) {
    GrixLogger::LogDebug(LogTopic::Notifications, "[Android] Cancelling scheduled notification, id: {}", id);
    // An unknown id is no error, and copies already shown stay in the list.
    scheduled.erase(id);
}

void DesktopLocalNotificationIntegration::ClearNotifications() {
    GrixLogger::LogDebug(LogTopic::Notifications, "[Android] Clearing all displayed notifications");
    // Scheduled entries are untouched, so a repeating one will show up again.
    shown.clear();
}

void DesktopLocalNotificationIntegration::ShowDueNotifications() {
    // One time is read for the whole pass, so entries are judged alike. They are visited in order
    // of id, not of due time.
    const DateTime now = engine::DeviceClock::LocalNow();
    for (auto entry = scheduled.begin(); entry != scheduled.end();) {
        Scheduled& notification = entry->second;
        if (notification.fireTime > now) {
            ++entry;
            continue;
        }
        GrixLogger::LogDebug(LogTopic::Notifications, "[Desktop] Notification {}: {}", entry->first,
                             notification.message);
        // The copy is taken before the due time moves on, so the shown entry keeps the time at
        // which it was due.
        shown.push_back(notification);
        // An interval of zero or less would never carry the loop below past now, so such an entry
        // is treated as shown once and removed.
        if (notification.repeatInterval && notification.repeatInterval->Ticks() > 0) {
            // Missed repeats are skipped, not shown one by one. Due at 10:00 with an hourly
            // interval and now 12:30, the entry is shown once and moves through 11:00 and 12:00 to
            // 13:00.
            while (notification.fireTime <= now) {
                notification.fireTime = notification.fireTime + *notification.repeatInterval;
            }
            ++entry;
        } else {
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            entry = scheduled.erase(entry);
        }
    }
}

std::unique_ptr<INotificationRegistration> DummyLocalNotificationIntegrationIos::RegisterForNotifications() {
    // A registration is used up by stepping it, so each call hands out a new one, owned by the
    // caller.
    return std::make_unique<DeniedRegistration>();
}

}  // namespace grix
