/*
 * Exercises the ads, achievements and debug progressions through a player built by
 * TestProgression. Calls go to the progression objects; results are read from returned errors, the
 * player's stored data, raised events and the messages recorded as sent.
 */
#include <gtest/gtest.h>

#include "content/tuning/ServiceConfigs.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/achievements/logic/AchievementsProgression.h"
#include "features/ads/logic/AdsProgression.h"
#include "features/debug/logic/DebugProgression.h"
#include "progress/small/AchievementsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class SmallProgressions : public testing::Test {
protected:
    // Gives the tests a fixed starting time. The body runs after testProgression is constructed
    // but before a test calls Make().
    SmallProgressions() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    TestProgression testProgression;
};

TEST_F(SmallProgressions, ASecondAdInsideTheCooldownIsRefusedAndChangesNothing) {
    auto ads = std::make_unique<AdsConfig>();
    // One activation per hour, so the first attempt uses up the allowance and the second, made
    // right after it, falls inside the cooldown.
    ads->viewCooldown = CooldownConfig{.duration = TimeSpan::FromHours(1), .maxActivations = 1};
    testProgression.Content().adsConfig = std::move(ads);
    UserProgression& progression = testProgression.Make();

    // An empty result means that the attempt was accepted.
    EXPECT_EQ(progression.adsProgression->UseAdWatchAttempt(), std::nullopt);
    const MaybeError second = progression.adsProgression->UseAdWatchAttempt();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ErrorCode(), "ADS_ON_COOLDOWN");
    EXPECT_EQ(second->Message(), "ADS ON COOLDOWN");
}

TEST_F(SmallProgressions, AchievementProgressOnlyEverGoesUp) {
    UserProgression& progression = testProgression.Make();
    AchievementsProgression& achievements = *progression.achievementsProgression;
    int banners = 0;
    Tracked owner;
    // The event is static and outlasts this test, while the handler refers to a local counter. The
    // subscriber is declared after that counter and is therefore destroyed before it.
    AchievementsProgression::onDeveloperNotification.Subscribe(&owner, [&banners] { ++banners; });

    achievements.ReportAchievement("collector", 100, true);
    // Neither the lower value nor the repeated 100 may change the stored progress or raise another
    // banner.
    achievements.ReportAchievement("collector", 50, true);
    achievements.ReportAchievement("collector", 100, true);
    EXPECT_EQ(testProgression.Player().achievements.GetAchievementProgress("collector"), 100);
    EXPECT_EQ(banners, 1);
}

TEST_F(SmallProgressions, TimeTravelOnlyGoesForwardAndTellsTheServerEachTime) {
    UserProgression& progression = testProgression.Make();
    DebugProgression& debug = *progression.debugProgression;
    const DateTime before = TimeManager::ServerTimeUtc();

    // The expected error is announced before the call that logs it. The refused jump must also
    // send nothing.
    TestLog::ExpectError("Can't time travel backwards!");
    debug.TimeTravel(-1);
    EXPECT_TRUE(testProgression.Sent().empty());

    debug.TimeTravel(3600);
    debug.TimeTravel(3600);
    // Jumps add up: two of 3600 seconds make 7200, or two hours of server time, with one message
    // for each jump.
    EXPECT_EQ(testProgression.Player().debug.offsetBySeconds, 7200);
    EXPECT_EQ(TimeManager::ServerTimeUtc() - before, TimeSpan::FromHours(2));
    EXPECT_EQ(testProgression.SentTypes(),
              (std::vector<std::string>{"CHEAT__SET_DEBUG_DATA", "CHEAT__SET_DEBUG_DATA"}));
}

}  // namespace
}  // namespace grix
