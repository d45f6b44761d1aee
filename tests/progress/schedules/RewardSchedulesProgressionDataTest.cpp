/*
 * Checks the week of daily login bonuses, the lock that closes it, and the subscriptions beside
 * it. The fixture gives the player a period of seven daily rewards starting on a Monday, and the
 * tests set the device clock by hand, since questions such as CanClaimDailyLoginBonus are answered
 * for the current time. Claims, dismissals and subscriptions all act on the same schedules object,
 * so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// A Monday.
const DateTime kMonday(2026, 3, 2);

class RewardSchedules : public testing::Test {
protected:
    RewardSchedules() {
        content.schedulers.insert_or_assign(
            "daily", std::make_shared<const SchedulerConfig>(
                         SchedulerConfig{TimeSpan::FromDays(1), {DateTime(2026, 1, 1), DateTime(2026, 1, 2)}}));
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        engine::DeviceClock::Set(kMonday.AddHours(10));
        RewardSchedulePeriodProgressionData week;
        week.startTime = kMonday;
        week.schedulerId = "daily";
        // The number of rewards sets the length of the period: seven rewards of one day each end
        // it on the next Monday.
        week.rewardConfigDtos.resize(7);
        schedules.GetOrAddRewardScheduleProgressionData(RewardSchedulesProgressionData::dailyLoginBonusRewardScheduleId,
                                                        week);
    }

    // Valid only while the schedule has a period. Ending or resetting the schedule clears it, and
    // a reference taken earlier must not be used after that.
    RewardSchedulePeriodProgressionData& Period() {
        return *schedules.GetDailyLoginBonusRewardScheduleProgressionData()->period;
    }

    // Hours count from Monday at midnight and not from the last time set, so 24 is the start of
    // Tuesday.
    static void At(double hoursAfterMonday) { engine::DeviceClock::Set(kMonday.AddHours(hoursAfterMonday)); }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    // Refers into `player`, which therefore has to be declared first.
    RewardSchedulesProgressionData& schedules = player.rewardSchedules;
};

TEST_F(RewardSchedules, OneRewardADayUntilTheWeekIsOver) {
    RewardSchedulePeriodProgressionData& week = Period();
    EXPECT_EQ(week.GetEndTime(), kMonday.AddDays(7));
    // At the exact end the week is neither active nor ended; one tick later it has ended.
    EXPECT_FALSE(week.IsActive(kMonday.AddDays(7)));
    EXPECT_FALSE(week.HasEnded(kMonday.AddDays(7)));
    EXPECT_TRUE(week.HasEnded(kMonday.AddDays(7).AddTicks(1)));
    // Slots wrap around after the last reward: day 9 falls on 9 - 7 = 2.
    EXPECT_EQ(week.GetSlot(kMonday.AddDays(9)), 2);

    EXPECT_TRUE(schedules.CanClaimDailyLoginBonus());
    week.SetClaimed(1, kMonday.AddHours(10));
    // The claim was made at 10 o'clock, but the next one opens at midnight, after 14 hours: what
    // counts is the day's slot, not a full day since the claim.
    At(23.99);
    EXPECT_FALSE(schedules.CanClaimDailyLoginBonus());
    At(24);
    EXPECT_TRUE(schedules.CanClaimDailyLoginBonus());

    // Dismissed today, the popup waits for tomorrow.
    schedules.DismissReward(schedules.GetDailyLoginBonusRewardScheduleProgressionData());
    EXPECT_FALSE(schedules.ShouldShowDailyReward());
    At(48);
    EXPECT_TRUE(schedules.ShouldShowDailyReward());

    // Valid indices run from 0 to 6, so 7 is the first one outside. It is logged and gives null.
    TestLog::ExpectError("Index out of bounds, trying to get reward index 7");
    EXPECT_EQ(week.GetReward(7), nullptr);

    RewardScheduleProgressionData& schedule = *schedules.GetDailyLoginBonusRewardScheduleProgressionData();
    // On day 6 the week is still running and the call changes nothing. On day 8 it clears the
    // period, so `week` must not be used from there on.
    EXPECT_FALSE(schedule.TryEndSchedule(kMonday.AddDays(6)));
    EXPECT_TRUE(schedule.TryEndSchedule(kMonday.AddDays(8)));
    EXPECT_FALSE(schedule.period.has_value());
}

TEST_F(RewardSchedules, AClosedDailyBonusLockHoldsBackEverySchedule) {
    // The lock is changed after InitModel has run and still takes effect. A new player does not
    // meet level 5, so both claiming and showing are refused.
    content.locks->dailyLoginBonus.minHeroLevel = 5;
    EXPECT_FALSE(schedules.CanClaimDailyLoginBonus());
    EXPECT_FALSE(schedules.ShouldShowDailyReward());
}

TEST_F(RewardSchedules, KeepsOneActiveSubscriptionForEachId) {
    const auto dto = [](const std::string& id, int numRewards, DateTime start) {
        return SubscriptionDto{.subscriptionId = id,
                               .numRewards = numRewards,
                               .startTime = std::to_string((start - DateTime::UnixEpoch()).WholeMilliseconds())};
    };
    schedules.AddSubscription(dto("vip", 30, kMonday));
    schedules.AddSubscription(dto("vip", 1, kMonday));
    TestLog::ExpectError("Missing subscriptionId for subscription");
    schedules.AddSubscription(dto("", 3, kMonday));

    // The one-day subscription has more to claim only until today's bonus is claimed.
    EXPECT_TRUE(schedules.HasActiveSubscriptionWithMoreToClaim("vip"));
    // Both subscriptions share one id, so only one is listed, and the one-day subscription is
    // preferred while it still has a bonus to give.
    ASSERT_EQ(schedules.GetActiveSubscriptions().size(), 1U);
    EXPECT_EQ(schedules.GetActiveSubscriptions().front().numRewards, 1);
    Period().SetClaimed(1, kMonday.AddHours(10));
    // Today's claim uses up the single reward, and the subscription of 30 with the same id takes
    // its place.
    EXPECT_EQ(schedules.GetActiveSubscriptions().front().numRewards, 30);

    schedules.Reset(false);
    EXPECT_TRUE(schedules.GetActiveSubscriptions().empty());
    // The reset removes the period but keeps the schedule itself, which can still be looked up.
    EXPECT_FALSE(schedules.GetDailyLoginBonusRewardScheduleProgressionData()->period.has_value());
}

}  // namespace
}  // namespace grix
