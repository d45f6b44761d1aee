/*
 * Checks the records that keep a player's cooldowns: a single state with its counters, a state
 * bundled with its config and daily slot, pools that hold one state per unit, and ad attempts that
 * refill over time. Times are hours after one fixed midnight, so values of 24 and above fall in
 * the next daily slot. The first tests build records by hand, while the later ones share a fixture
 * whose player is set up from a small content config.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

const DateTime kDay(2026, 3, 10);
const TimeSpan kHour = TimeSpan::FromHours(1);
// Slots turn at midnight: the two dates lie a day apart and a slot stays open for a whole day.
const auto kDaily = std::make_shared<const SchedulerConfig>(
    SchedulerConfig{TimeSpan::FromDays(1), {DateTime(2026, 1, 1), DateTime(2026, 1, 2)}});

TEST(CooldownState, CountsGivesBackAndDescribesItself) {
    CooldownState state;
    EXPECT_EQ(state.GetDebugString(), "[]");
    state.Activate(kDay);
    state.Activate(kDay);
    state.Activate(kDay);
    // Giving back five of three activations stops at 0, not at -2.
    state.GiveBackNumActivations(5);
    EXPECT_EQ(state.numActivations, 0);
    EXPECT_EQ(state.numRestarts, 1);

    CooldownState reserved;
    reserved.ReserveActivation();
    EXPECT_FALSE(reserved.IsDefault());
    EXPECT_EQ(reserved.GetDebugString(), "[ numReservedActivations: 1]");

    TestLog::ExpectError("Tried to remove reserved activations (2), but had 1");
    reserved.RemoveReservedActivations(2);
    EXPECT_EQ(reserved.numReservedActivations, 0) << "never fewer than none, which would count an activation short";
}

TEST(CooldownState, ResetsOnlyInANewSlot) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        auto scheduler = std::make_shared<SchedulerConfig>(*kDaily);
        scheduler->skipResetCooldownForNewSlot = skip;
        CooldownState state;
        // Two activations, one restart, last used at 21:00 the day before. At 23:00 that slot is
        // still open; at 01:00 it has turned, which clears both counters. With the skip flag the
        // last activation time survives. The reservation outlives the reset either way.
        state.Set(2, 1, kDay.AddHours(-3));
        state.ReserveActivation();

        EXPECT_FALSE(state.ResetIfInNewSchedulerSlot(scheduler, kDay.AddHours(-1)));
        EXPECT_EQ(state.numActivations, 2);
        EXPECT_TRUE(state.ResetIfInNewSchedulerSlot(scheduler, kDay.AddHours(1)));
        EXPECT_EQ(state.numActivations, 0);
        EXPECT_EQ(state.numRestarts, 0);
        EXPECT_EQ(state.lastActivatedOn.has_value(), skip);
        EXPECT_EQ(state.numReservedActivations, 1);
    }

    CooldownState never;
    // A count without an activation time cannot be placed in a slot, so it is kept; without a
    // scheduler there is no slot to turn.
    never.numActivations = 2;
    EXPECT_FALSE(never.ResetIfInNewSchedulerSlot(kDaily, kDay));
    EXPECT_FALSE(never.ResetIfInNewSchedulerSlot(nullptr, kDay));
    EXPECT_EQ(never.numActivations, 2);
}

TEST(GeneralCooldownData, ActivatesIntoANewDay) {
    GeneralCooldownData data{CooldownConfig{.duration = kHour, .maxActivations = 2}, std::nullopt, kDaily};
    data.ActivateCooldown(kDay.AddHours(20));
    EXPECT_FALSE(data.CanActivate(kDay.AddHours(20.5)));
    EXPECT_TRUE(data.CanActivate(kDay.AddHours(21)));
    data.ActivateCooldown(kDay.AddHours(22));
    EXPECT_TRUE(data.HasMaxActivations(kDay.AddHours(23.5)));
    EXPECT_EQ(data.GetNumActivationsRemaining(kDay.AddHours(23.5)), 0);

    // Past midnight the slot has turned: the count starts again and the running cooldown ends.
    EXPECT_EQ(data.GetNumActivationsRemaining(kDay.AddHours(24.5)), 2);
    EXPECT_TRUE(data.CanActivate(kDay.AddHours(24.5)));
    // The activation drops the two from the old slot before it counts itself, hence 1 and not 3.
    data.ActivateCooldown(kDay.AddHours(24.5));
    EXPECT_EQ(data.state->numActivations, 1);
    EXPECT_EQ(data.GetMaxActivations(), 2);

    GeneralCooldownData empty;
    TestLog::ExpectError("Tried to remove reserved activations, but had no state");
    // Removing from a record without a state only logs, while reserving creates the state.
    empty.RemoveReservedActivation();
    empty.ReserveActivation();
    EXPECT_EQ(empty.state->numReservedActivations, 1);
}

class CooldownRecords : public testing::Test {
protected:
    CooldownRecords() {
        CooldownPoolConfig pool;
        pool.cooldownConfig = {.duration = TimeSpan::FromHours(8), .maxActivations = 1};
        pool.resetScheduler = kDaily;
        content.cooldownPools->cooldownPools.insert_or_assign("resting", pool);
        content.adsConfig->viewCooldown =
            CooldownConfig{.duration = kHour, .maxBufferedAttempts = 3, .startBufferedAttempts = 3};
        player.neverSave = true;
        // The content is passed in here, so the pool and the ad config are filled in first.
        player.InitModel(nullptr, content, settings);
    }

    // Content and settings are declared before the player that is initialised with them, and so
    // are destroyed after it.
    GameConfig content;
    Settings settings;
    UserProgressionData player;
};

TEST_F(CooldownRecords, APoolRestsEachUnitOnItsOwn) {
    CooldownPoolsProgressionData& pools = player.cooldownPools;
    EXPECT_EQ(pools.GetPool("event_pool"), nullptr);
    EXPECT_TRUE(pools.cooldowns.empty());

    // The first id picks the settings in the content, the second names the player's pool record.
    // Duration and scheduler then come from the pool's settings, and the state from the pool
    // instead of the caller's `own`.
    const CooldownConfig pooled{.cooldownPoolConfigId = "resting", .cooldownPoolId = "event_pool"};
    EXPECT_EQ(pools.GetCooldownConfig(pooled)->duration, TimeSpan::FromHours(8));
    EXPECT_EQ(pools.GetResetScheduler(pooled, nullptr), kDaily);
    CooldownState own;
    CooldownState* fox = pools.GetCooldownState("fox", pooled, own);
    ASSERT_NE(fox, &own);
    EXPECT_EQ(pools.GetCooldownState("fox", pooled, own), fox);
    EXPECT_NE(pools.GetCooldownState("owl", pooled, own), fox);

    const CooldownConfig plain{.maxActivations = 4};
    // Without pool ids the caller's own config and state come back by address, so both must
    // outlive the returned pointers.
    EXPECT_EQ(pools.GetCooldownConfig(plain), &plain);
    EXPECT_EQ(pools.GetCooldownState("fox", plain, own), &own);

    // The pool walks through a day: the fox rests eight hours after each battle, once a day.
    CooldownPoolProgressionData& pool = *pools.GetPool("event_pool");
    // The rest from 09:00 ends at 17:00, so 7 of 8 hours are left at 10:00. At 18:00 it is over,
    // but the day's one activation is used; half past midnight lies in a new slot.
    pool.ActivateCooldown("fox", kDay.AddHours(9));
    EXPECT_EQ(pool.GetIdsOnCooldown(kDay.AddHours(10)), std::vector<std::string>{"fox"});
    EXPECT_EQ(pool.GetTimeUntilCooldownEnds("fox", kDay.AddHours(10)), (TimeUntilTimerReady{kHour * 7, kHour * 8}));
    EXPECT_EQ(pool.GetNumActivations("fox", kDay.AddHours(18)), 1);
    EXPECT_FALSE(pool.CanActivate("fox", kDay.AddHours(18)));
    TestLog::ExpectError("Can't activate cooldown");
    pool.ActivateCooldown("fox", kDay.AddHours(18));
    EXPECT_TRUE(pool.CanActivate("fox", kDay.AddHours(24.5)));
    EXPECT_TRUE(pool.CanActivate("owl", kDay.AddHours(10)));
    EXPECT_EQ(pool.GetNumActivations("fox", kDay.AddHours(24.5)), 0);

    const std::string saved = ToJson(pools);
    CooldownPoolsProgressionData loaded;
    // `loaded` never goes through InitModel, so its scheduler can only have come from the JSON.
    ReadJson(saved, loaded);
    EXPECT_EQ(ToJson(loaded), saved);
    EXPECT_EQ(loaded.GetPool("event_pool")->cooldowns.at("fox").resetScheduler->openDuration, TimeSpan::FromDays(1));

    TestLog::ExpectError("No CooldownPoolConfig found for: other_pool");
    EXPECT_EQ(pools.GetOrCreatePool("other_pool", "missing"), nullptr);
}

TEST_F(CooldownRecords, AdsShowWhenAnAttemptHasComeBack) {
    AdsProgressionData& ads = player.ads;
    ads.InitModel();
    EXPECT_EQ(ads.GetMaxAttempts(), 3);
    EXPECT_TRUE(ads.HasUnseenAttempt(kDay));
    for (int watched = 0; watched < 3; ++watched) {
        // Each activation moves the refill reference on by an hour: from three starting attempts
        // it goes to two hours before kDay, one hour before, then kDay itself. No attempt is left
        // then, and the first returns an hour later.
        ads.watchAdCooldown.ActivateCooldown(kDay);
    }
    EXPECT_FALSE(ads.HasAdAttempts(kDay));
    EXPECT_EQ(ads.GetTimeUntilNextAttempt(kDay), (TimeUntilTimerReady{kHour, kHour}));
    ads.SetAttemptSeen(kDay);
    EXPECT_FALSE(ads.HasUnseenAttempt(kDay.AddMinutes(30)));
    EXPECT_TRUE(ads.HasUnseenAttempt(kDay.AddHours(1)));
    EXPECT_EQ(ads.GetAttempts(kDay.AddHours(2)), 2);

    AdsProgressionData loaded;
    ReadJson(ToJson(ads), loaded);
    EXPECT_EQ(loaded.watchAdCooldown.state, (CooldownState{.numActivations = 3, .lastActivatedOn = kDay}));
    EXPECT_EQ(loaded.storePanelLastSeenTime, kDay);
    ads.Reset(false);
    EXPECT_TRUE(ads.storePanelLastSeenTime.has_value());
    ads.Reset(true);
    EXPECT_FALSE(ads.storePanelLastSeenTime.has_value());
}

}  // namespace
}  // namespace grix
