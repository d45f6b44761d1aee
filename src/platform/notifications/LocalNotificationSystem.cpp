/*
 * Takes a reminder id, a text and a UTC time, moves the time out of the night and hands the result
 * to both the Android and the iOS integration as a delay from now. Subscribers are told of each
 * reminder placed or canceled, which is how the record of due times stays in step. The helpers
 * that compute nice times work on local time and convert back to UTC before anything is scheduled.
 * Both integrations are called without a null check, so both must be given.
 */
#include "platform/notifications/LocalNotificationSystem.h"

#include <cstdint>

#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"

namespace grix {
namespace {

constexpr NotificationColor kNotificationColor{246, 123, 0, 255};
constexpr int kFirstNiceHour = 8;
constexpr int kLastNiceHour = 22;

}  // namespace

// The offset counts only for times that are moved, and the original minutes are dropped. With 210
// minutes, 23:10 becomes 11:30 the next day and 03:00 becomes 11:30 the same day, while 22:59
// stays. A result inside the day passes through unchanged a second time, which
// RescheduleAtNiceTime relies on, since ScheduleNotification applies the rule again.
DateTime NotificationUtil::NiceTime(DateTime localTime, TimeSpan offset) {
    const int hour = localTime.Hour();
    if (hour > kLastNiceHour) {
        return localTime.Date().AddDays(1).AddHours(kFirstNiceHour) + offset;
    }
    if (hour < kFirstNiceHour) {
        return localTime.Date().AddHours(kFirstNiceHour) + offset;
    }
    return localTime;
}

// Say the offset goes from -5 to -4 hours at 07:00 UTC. For 04:00 local, the first lookup at 04:00
// still gives -5 and a guess of 09:00 UTC; the lookup at 09:00 gives -4, so the result is 08:00
// UTC.
DateTime NotificationUtil::LocalToUtc(DateTime localTime) {
    // The offset of the instant itself, which differs from the guess only across a change of daylight saving.
    const DateTime guess = localTime - engine::DeviceClock::UtcOffset(localTime);
    return localTime - engine::DeviceClock::UtcOffset(guess);
}

// False means that nothing was touched, so the caller may try again under the same id with another
// text or limit. True means only that the reminder was passed on: ScheduleNotification can still
// drop it for an empty text or a time already past.
bool NotificationUtil::RescheduleAtNiceTime(LocalNotificationSystem& localNotificationSystem,
                                            const std::string& notificationId, const std::string& message,
                                            DateTime atTimeUtc, int niceTimeOffsetMinutes,
                                            std::optional<DateTime> latestTime) {
    const DateTime niceTime =
        LocalToUtc(NiceTime(engine::DeviceClock::ToLocalTime(atTimeUtc), TimeSpan::FromMinutes(niceTimeOffsetMinutes)));
    // A nice time exactly at the limit is still accepted.
    if (latestTime && niceTime > *latestTime) {
        return false;
    }
    localNotificationSystem.RescheduleNotification(notificationId, message, niceTime);
    return true;
}

LocalNotificationSystem::LocalNotificationSystem(
    std::unique_ptr<ILocalNotificationIntegrationAndroid> integrationAndroid,
    std::unique_ptr<ILocalNotificationIntegrationIos> integrationIos)
    : integrationAndroid(std::move(integrationAndroid)), integrationIos(std::move(integrationIos)) {
    ClearShownNotifications();
}

int LocalNotificationSystem::AndroidId(const std::string& notificationId) {
    // FNV-1a: fixed, unlike std::hash, so that a later run replaces what an earlier one scheduled.
    uint32_t hash = 2166136261U;
    for (const char letter : notificationId) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another id on such platforms.
        hash ^= static_cast<unsigned char>(letter);
        hash *= 16777619U;
    }
    return static_cast<int>(hash);
}

// The callback runs before this method returns, right after the channel is made.
void LocalNotificationSystem::RegisterForNotifications(std::function<void()> onSuccess) {
    GrixLogger::LogDebug(LogTopic::Notifications, "[Engine] RegisterForNotifications");
    onRegistered = std::move(onSuccess);
    integrationAndroid->CreateChannel();
    if (onRegistered) {
        onRegistered();
    }
}

void LocalNotificationSystem::ScheduleNotification(const std::string& notificationId, const std::string& alertBody,
                                                   DateTime fireDateUtc, TimeSpan niceTimeOffset) {
    const DateTime nextNiceTimeUtc = NotificationUtil::LocalToUtc(
        NotificationUtil::NiceTime(engine::DeviceClock::ToLocalTime(fireDateUtc), niceTimeOffset));
    GrixLogger::LogDebug(LogTopic::Notifications,
                         "[Engine] ScheduleNotification: {} \"{}\" fireDateUtc {} nextNiceTimeUtc {}", notificationId,
                         alertBody, fireDateUtc, nextNiceTimeUtc);

    if (alertBody.empty()) {
        GrixLogger::LogDebug(LogTopic::Notifications,
                             "[Engine] Not scheduling empty notification. Additional Info:  fireDateUtc {} "
                             "nextNiceTimeUtc {} fireDateUtc {} notificationId {} alertBody {}",
                             fireDateUtc, nextNiceTimeUtc, fireDateUtc, notificationId, alertBody);
        return;
    }

    const DateTime currentDateUtc = TimeManager::CurrentClientTimeUtc();
    const TimeSpan span = nextNiceTimeUtc - currentDateUtc;
    // Counted in whole seconds: a reminder 0.9 s ahead gives 0 and is dropped.
    if (span.WholeSeconds() <= 0) {
        GrixLogger::LogDebug(LogTopic::Notifications,
                             "[Engine] Not scheduling notification in the past. Additional Info:fireDateUtc {} "
                             "nextNiceTimeUtc {} currentDateUtc {} notificationId {} alertBody {}",
                             fireDateUtc, nextNiceTimeUtc, currentDateUtc, notificationId, alertBody);
        return;
    }

    integrationIos->ScheduleNotification(notificationId, notificationTitle, alertBody, span);
    integrationAndroid->SendNotification(AndroidId(notificationId), span, std::nullopt, alertBody, kNotificationColor,
                                         std::nullopt, std::nullopt);
    // Raised only after both early returns, so a dropped reminder is not recorded. It carries the
    // time asked for; through RescheduleAtNiceTime that is already the nice time.
    onScheduledLocalNotification(notificationId, alertBody, fireDateUtc);
}

void LocalNotificationSystem::RescheduleNotification(const std::string& notificationId, const std::string& alertBody,
                                                     DateTime fireDate) {
    GrixLogger::LogDebug(LogTopic::Notifications, "[Engine] RescheduleNotification, Id: " + notificationId);
    // Only iOS needs the explicit cancel, as Android replaces by the same AndroidId. No canceled
    // event is raised; the scheduled event overwrites the recorded time instead.
    integrationIos->CancelScheduledNotification(notificationId);
    ScheduleNotification(notificationId, alertBody, fireDate, TimeSpan::Zero());
}

void LocalNotificationSystem::CancelScheduledNotification(const std::string& notificationId) {
    integrationAndroid->CancelNotification(AndroidId(notificationId));
    integrationIos->CancelScheduledNotification(notificationId);
    // Raised even if nothing was scheduled under the id, so listeners must accept unknown ids.
    onCanceledSheduledLocalNotification(notificationId);
}

void LocalNotificationSystem::HandleIosNotifications() {
    const std::vector<LocalNotificationData> delivered = integrationIos->GetDeliveredNotifications();
    bool anyBadge = false;
    for (const LocalNotificationData& notification : delivered) {
        anyBadge = anyBadge || notification.badgeNumber >= 0;
        // The badge-clearing notification is not reported as shown, but its badge counts and it is
        // removed with the rest.
        if (notification.notificationId != clearNotificationId) {
            onLocalNotificationShown(notification);
        }
    }
    if (!delivered.empty()) {
        if (anyBadge) {
            integrationIos->SetIconBadgeNumber(0);
        }
        integrationIos->RemoveAllDeliveredNotifications();
    }

    // The desktop tray has no system of its own to show what came due.
    if (auto* desktop = dynamic_cast<DesktopLocalNotificationIntegration*>(integrationAndroid.get())) {
        desktop->ShowDueNotifications();
    }
}

void LocalNotificationSystem::CheckIosRegistration() {
    if (pendingRegistration == nullptr || pendingRegistration->MoveNext()) {
        return;
    }
    const bool allowed = pendingRegistration->Current();
    std::function<void()> onSuccess = std::exchange(onRegistered, nullptr);
    pendingRegistration.reset();
    if (allowed && onSuccess) {
        onSuccess();
    }
}

void LocalNotificationSystem::ClearShownNotifications() {
    integrationAndroid->ClearNotifications();
    integrationIos->RemoveAllDeliveredNotifications();
    ResetIosIconBadgeNumber();
}

void LocalNotificationSystem::ResetIosIconBadgeNumber() {
    integrationIos->SetIconBadgeNumber(0);
}

}  // namespace grix
