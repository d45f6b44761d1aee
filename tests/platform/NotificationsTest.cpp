/*
 * Checks the notification layer below the triggers: the shift of night times, the scheduling
 * rules, the file that remembers what is scheduled, and the desktop tray. LocalNotificationSystem
 * passes reminders to the tray it owns, while LocalNotificationTrackingManager follows the system
 * and keeps its record in step. At the next start that manager reports what came due in the
 * meantime. A restart is played by destroying both and building them again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "engine/device/DeviceClock.h"
#include "platform/notifications/LocalNotificationSystem.h"
#include "platform/notifications/LocalNotificationTrackingManager.h"
#include "platform/tracking/Trackers.h"
#include "sdk/login/DeviceData.h"
#include "sdk/tracking/CommonTrackingEventsService.h"
#include "sdk/tracking/TrackingService.h"

namespace grix {
namespace {

DateTime At(int day, int hour, int minute) {
    return DateTime(2030, 3, day, hour, minute, 0);
}

// The tests run in UTC, so local and UTC times agree.
TEST(NiceTime, NightTimesMoveToEightInTheMorningPlusTheOffset) {
    const struct {
        DateTime local;
        DateTime expected;
    } cases[] = {
        {At(10, 23, 30), At(11, 8, 15)}, {At(10, 23, 0), At(11, 8, 15)}, {At(10, 7, 59), At(10, 8, 15)},
        {At(10, 0, 10), At(10, 8, 15)},  {At(10, 8, 0), At(10, 8, 0)},   {At(10, 22, 59), At(10, 22, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local.ToString());
        EXPECT_EQ(NotificationUtil::NiceTime(c.local, TimeSpan::FromMinutes(15)), c.expected);
    }
}

class RecordingTracking : public ITrackingService {
public:
    // Type and JSON are joined with a space, so a test can compare a whole event as one string.
    void TrackString(const std::string& eventType, const std::string& eventDataJson) override {
        events.push_back(eventType + " " + eventDataJson);
    }
    std::vector<std::string> events;
};

class Notifications : public testing::Test {
protected:
    Notifications() { engine::DeviceClock::Set(At(10, 12, 0)); }

    // Needs a call to MakeSystem first, and refers to the tray of the system made last. Once that
    // system is gone the reference must not be used.
    DesktopLocalNotificationIntegration& Tray() { return *tray; }

    // Each of these holds on to the ones above it, so the order of the declarations has to stay.
    RecordingTracking tracking;
    DeviceData deviceData{"1.0.0.1", Store::Google, "grix", "1", "com.grix.test", "test", "main"};
    CommonTrackingEventsService common{tracking, deviceData};
    LocalNotificationTracker tracker{common};
    DesktopLocalNotificationIntegration* tray = nullptr;

    std::unique_ptr<LocalNotificationSystem> MakeSystem() {
        auto integration = std::make_unique<DesktopLocalNotificationIntegration>();
        tray = integration.get();
        return std::make_unique<LocalNotificationSystem>(std::move(integration));
    }
};

TEST_F(Notifications, AReminderIsPlacedOnceUnderItsIdAtTheLaterTimeAndRecordedInTheFile) {
    auto system = MakeSystem();
    // Built before anything is scheduled, so that it hears of the reminders and can record them.
    LocalNotificationTrackingManager manager(*system, tracker);

    NotificationUtil::RescheduleAtNiceTime(*system, "pvp_reminder", "Fight!", At(10, 22, 30), 90);
    // 22:30 is not yet night and would stay as it is. 06:00 moves to 08:00 plus 90 minutes, 09:30,
    // and under the same id only one entry is left.
    NotificationUtil::RescheduleAtNiceTime(*system, "pvp_reminder", "Fight!", At(11, 6, 0), 90);

    ASSERT_EQ(Tray().GetScheduled().size(), 1U);
    EXPECT_EQ(Tray().GetScheduled().begin()->second.fireTime, At(11, 9, 30));
    EXPECT_EQ(manager.Data().notifications.at("pvp_reminder"), At(11, 9, 30).ToUnixMilliseconds());
    // The nice time, 09:30, is past the latest time allowed, 09:00, so nothing is placed and the
    // call returns false.
    EXPECT_FALSE(
        NotificationUtil::RescheduleAtNiceTime(*system, "pvp_reminder", "Fight!", At(11, 6, 0), 90, At(11, 9, 0)));
}

TEST_F(Notifications, EmptyTextsAndTimesLessThanASecondAheadAreNotScheduled) {
    auto system = MakeSystem();
    system->ScheduleNotification("empty", "", At(10, 14, 0), TimeSpan::Zero());
    // 0.6 seconds ahead is under the limit of one second, 2 seconds is over it.
    system->ScheduleNotification("soon", "Soon", At(10, 12, 0) + TimeSpan::FromSeconds(0.6), TimeSpan::Zero());
    system->ScheduleNotification("later", "Later", At(10, 12, 0) + TimeSpan::FromSeconds(2), TimeSpan::Zero());

    ASSERT_EQ(Tray().GetScheduled().size(), 1U);
    EXPECT_EQ(Tray().GetScheduled().begin()->first, LocalNotificationSystem::AndroidId("later"));
}

TEST_F(Notifications, CancellingAnUnknownIdDoesNotWriteTheFile) {
    auto system = MakeSystem();
    LocalNotificationTrackingManager manager(*system, tracker);
    int cancels = 0;
    Tracked owner;
    system->onCanceledSheduledLocalNotification.Subscribe(&owner, [&] { ++cancels; });

    system->CancelScheduledNotification("never_scheduled");

    // The event is raised even for an id that was never scheduled, so it is the manager that must
    // see there is nothing to save.
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(SaveLoad::Exists(ScheduledLocalNotificationsData::fileName));
}

TEST_F(Notifications, AReminderThatFiredWhileAwayIsReportedOnceAtTheNextStart) {
    {
        auto system = MakeSystem();
        LocalNotificationTrackingManager manager(*system, tracker);
        system->ScheduleNotification("energy_full", "Full", At(10, 15, 0), TimeSpan::Zero());
    }
    // One hour past the reminder's time, with no system alive in between.
    engine::DeviceClock::Set(At(10, 16, 0));
    {
        auto system = MakeSystem();
        LocalNotificationTrackingManager manager(*system, tracker);
        // Building the manager is enough to report the due reminder and drop it from the record.
        // The third run therefore finds nothing left to report.
        EXPECT_TRUE(manager.Data().notifications.empty());
    }
    {
        auto system = MakeSystem();
        LocalNotificationTrackingManager manager(*system, tracker);
    }
    // The event list belongs to the fixture and so gathers what all three runs sent.
    EXPECT_EQ(tracking.events, std::vector<std::string>{R"(LocalNotification {"localNotificationId":"energy_full"})"});
}

TEST_F(Notifications, TheDesktopTrayShowsADueNotificationOnceAndAStartClearsTheShownOnes) {
    auto system = MakeSystem();
    system->ScheduleNotification("daily_quests", "Quests", At(10, 13, 0), TimeSpan::Zero());

    system->HandleIosNotifications();
    EXPECT_TRUE(Tray().GetShown().empty());
    // Brings the clock to exactly 13:00, the time of the notification, which already counts as
    // due. The second call after it must not show the notification again.
    engine::DeviceClock::Advance(TimeSpan::FromHours(1));
    system->HandleIosNotifications();
    system->HandleIosNotifications();

    ASSERT_EQ(Tray().GetShown().size(), 1U);
    EXPECT_EQ(Tray().GetShown()[0].message, "Quests");
    EXPECT_TRUE(Tray().GetScheduled().empty());
    system->ClearShownNotifications();
    EXPECT_TRUE(Tray().GetShown().empty());
}

}  // namespace
}  // namespace grix
