/*
 * Tests energy that is worked out on demand: a query derives the current amount from the stored
 * amount, the countdown start and the time passed in. The fixture sets one point per five minutes,
 * a maximum of 30 and a prediction limit of 1000, too high to matter until one test lowers it to
 * 5. The tests cover regeneration, spending, gifts above the maximum, the limit that server
 * activity renews and a JSON round trip.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

const DateTime kStart(2026, 5, 1, 8);

DateTime Minutes(double minutes) {
    return kStart.AddMinutes(minutes);
}

class Energy : public testing::Test {
protected:
    Energy() {
        content.energy->initialMaxAmount = 30;
        content.energy->energyDelayInMinutes = 5;
        content.energy->maxPredictedEnergyUseageAllowed = 1000;
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        energy.Reset(*content.energy, kStart);
    }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    // Refers into player, so player has to be declared first.
    EnergyProgressionData& energy = player.energy;
};

TEST_F(Energy, RegeneratesOnePointPerDelay) {
    energy.SetEnergy(10, 30, kStart);
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(7)), 11);
    EXPECT_EQ(energy.TimeUntilNextEnergy(Minutes(7)), TimeSpan::FromMinutes(3));

    // A walk through a morning: a point every five minutes up to the maximum. On a tick the wait reads zero.
    const struct {
        double minutes;
        int energy;
        double minutesToNext;
    } walk[] = {{0, 10, 0},  {2, 10, 3},  {4.5, 10, 0.5}, {5, 11, 0},
                {61, 22, 4}, {99, 29, 1}, {100, 30, 0},   {500, 30, 0}};
    for (const auto& step : walk) {
        SCOPED_TRACE(step.minutes);
        EXPECT_EQ(energy.GetCurrentEnergy(Minutes(step.minutes)), step.energy);
        EXPECT_EQ(energy.TimeUntilNextEnergy(Minutes(step.minutes)), TimeSpan::FromMinutes(step.minutesToNext));
    }
    // Twenty points are missing at the start, which takes 100 minutes; 7 of them have passed, so
    // 93 remain.
    EXPECT_EQ(energy.GetTimeToFullEnergy(Minutes(7)), TimeSpan::FromMinutes(93));
    EXPECT_EQ(energy.GetNextFullEnergyTime(Minutes(7)), Minutes(100));

    // A countdown start in the future reads one point less.
    energy.SetEnergy(10, 30, Minutes(1));
    EXPECT_EQ(energy.GetCurrentEnergy(kStart), 9);
    // Ticks round down, not towards zero: six minutes before the countdown start is -1.2 delays,
    // which counts as -2.
    EXPECT_EQ(energy.NumberOfTimesEnergyTimerHasTickedSinceWeUpdatedIt(Minutes(-5)), -2);
}

TEST_F(Energy, SpendingFromFullRestartsTheCountdown) {
    energy.SetFullEnergy(kStart);
    ASSERT_TRUE(energy.SpendEnergy(6, Minutes(42)));
    EXPECT_EQ(energy.energyCountdownTimerStartedAt, Minutes(42));
    EXPECT_EQ(energy.energyWhenUpdated, 24);
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(47)), 25);

    const DateTime start = energy.energyCountdownTimerStartedAt;
    ASSERT_TRUE(energy.SpendEnergy(3, Minutes(50)));
    // Below the maximum a spend leaves the countdown alone, so the three minutes waited since the
    // tick at 47 are not lost. The amount is 24 plus that tick, less 3, so 22.
    EXPECT_EQ(energy.energyCountdownTimerStartedAt, start);
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(50)), 22);

    EXPECT_FALSE(energy.SpendEnergy(23, Minutes(50)));
    EXPECT_TRUE(energy.CanSpendEnergy(0, Minutes(50)));
    // The third argument lets a spend go below zero: 22 less 25 is -3.
    EXPECT_TRUE(energy.SpendEnergy(25, Minutes(50), true));
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(50)), -3);
}

TEST_F(Energy, GiftsAboveTheMaximumStayUntilSpent) {
    int changes = 0;
    const Tracked listener;
    EnergyProgressionData::onEnergyChanged.Subscribe(&listener, [&changes] { ++changes; });
    energy.SetEnergy(28, 30, kStart);
    energy.AddEnergy(5, kStart);
    EXPECT_EQ(energy.temporaryMaxEnergy, 33);
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(60)), 33);
    EXPECT_TRUE(energy.HasMaxEnergyOrMore());

    // 33 less 6 is 27, back under the normal maximum, so the raised maximum falls to 30 and the
    // countdown starts afresh.
    ASSERT_TRUE(energy.SpendEnergy(6, Minutes(60)));
    EXPECT_EQ(energy.energyCountdownTimerStartedAt, Minutes(60));
    EXPECT_EQ(energy.energyWhenUpdated, 27);
    EXPECT_EQ(energy.temporaryMaxEnergy, 30);
    EXPECT_EQ(changes, 2);
}

TEST_F(Energy, PredictsOnlyAsFarAsTheServerAllows) {
    energy.maxPredictedEnergyUseageAllowed = 5;
    energy.SetEnergy(20, 30, kStart);
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(24)), 24);
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(600)), 25);
    EXPECT_TRUE(energy.HasRegeneratedAllOfflineEnergy(Minutes(600)));
    EXPECT_EQ(energy.TimeUntilNextEnergy(Minutes(600)), TimeSpan::Zero());

    ASSERT_TRUE(energy.SpendEnergy(4, Minutes(600)));
    // Spending does not extend the prediction: its five points were already used up at minute 600,
    // so 21 stays 21 after another 300 minutes.
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(900)), 21);

    // The server's answer lets the prediction run five points further from what there is now.
    energy.OnServerActivity(Minutes(900));
    EXPECT_EQ(energy.GetCurrentEnergy(Minutes(900)), 26);
    EXPECT_TRUE(energy.HasRegeneratedAllOfflineEnergy(Minutes(900)));

    const std::string saved = ToJson(energy);
    EnergyProgressionData loaded;
    ReadJson(saved, loaded);
    EXPECT_EQ(ToJson(loaded), saved);
    // Equal JSON would not reveal a field that is left out of it, so the allowance is compared
    // directly.
    EXPECT_EQ(loaded.allowedEnergyUseageBeforeServerUpdate, energy.allowedEnergyUseageBeforeServerUpdate);
}

}  // namespace
}  // namespace grix
