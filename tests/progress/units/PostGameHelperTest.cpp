/*
 * Checks how many attempts creatures have left in an event, which of them a battle wore out, and
 * how many owned ones are resting. An event names a cooldown pool by id, and the player's progress
 * holds that pool with one cooldown per creature. The tests fill the pool by activating cooldowns
 * at the same time the clock is fixed to, so none has had time to recover.
 */
#include <gtest/gtest.h>

#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/units/ExhaustedCreatureCount.h"
#include "progress/units/PostGameHelper.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {
namespace {

TEST(PostGameHelper, CountsEachCreaturesAttemptsLeftByTheEventsCooldownPool) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    UserProgressionData player;
    player.neverSave = true;
    UnitTypeConfig fresh;
    fresh.id = "fresh";
    UnitTypeConfig usedOnce;
    usedOnce.id = "used_once";
    UnitTypeConfig resting;
    resting.id = "resting";
    // This order is neither that of declaration nor alphabetical, so the check on the first result
    // proves that the order of the request is kept.
    const std::vector<const UnitTypeConfig*> creatures = {&resting, &fresh, &usedOnce};

    // Without an event, or an event that rests nobody, every creature has its one attempt.
    LiveEventProgressionData event;
    const LiveEventProgressionData* const scopes[] = {nullptr, &event};
    for (const LiveEventProgressionData* scope : scopes) {
        const CreatureExhaustStates states = PostGameHelper::GetCreatureExhaustStates(creatures, scope, player);
        ASSERT_EQ(states.size(), 3U);
        for (const auto& [id, state] : states) {
            EXPECT_EQ(state.attemptsLeft, 1) << id;
            EXPECT_EQ(state.maxAttempts, 1) << id;
        }
    }

    event.unitExhaustionConfig.emplace().unitCooldownPoolId = "rest_pool";
    CooldownPoolProgressionData& pool = player.cooldownPools.cooldowns["rest_pool"];
    // From here the pool's limit of 2 replaces the single attempt granted without a pool.
    pool.cooldownConfig.maxActivations = 2;
    const DateTime now = DateTime(2030, 5, 1, 12, 0, 0);
    // One activation leaves "used_once" 2 - 1 = 1 attempt and two leave "resting" 0. "fresh" gets
    // no cooldown entry and so keeps both attempts.
    for (const char* id : {"used_once", "resting", "resting"}) {
        // The second round for "resting" gets the same entry back, so its activations add up
        // instead of starting over.
        GeneralCooldownData& cooldown = pool.GetOrCreateGeneralCooldownData(id);
        cooldown.config = pool.cooldownConfig;
        cooldown.ActivateCooldown(now);
    }

    const CreatureExhaustStates before = PostGameHelper::GetCreatureExhaustStates(creatures, &event, player);
    ASSERT_EQ(before.size(), 3U);
    EXPECT_EQ(before.begin()->first, "resting") << "in the order asked for";
    EXPECT_EQ(before.Find("fresh")->attemptsLeft, 2);
    EXPECT_EQ(before.Find("used_once")->attemptsLeft, 1);
    EXPECT_EQ(before.Find("resting")->attemptsLeft, 0);
    EXPECT_TRUE(before.Find("resting")->IsExhausted());
    EXPECT_EQ(before.Find("fresh")->maxAttempts, 2);

    // The battle used the last attempt of one; the one that rested already, and one missing before, are told apart.
    CreatureExhaustStates after = before;
    // "used_once" falls from 1 to 0 and is reported. "resting" is 0 on both sides and is left out,
    // and "new" is reported because having no earlier state counts as not exhausted.
    after.Find("used_once")->attemptsLeft = 0;
    after.insert_or_assign("new", CreatureExhaustState{.creatureId = "new", .attemptsLeft = 0});
    EXPECT_EQ(PostGameHelper::GetUnitsThatBecameExhausted(before, after),
              (std::vector<std::string>{"used_once", "new"}));
}

TEST(PostGameHelper, CountsTheOwnedCreaturesThatAnEventRestsOutOfAllOwned) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    UserProgressionData player;
    player.neverSave = true;
    UnitTypeConfig fox;
    fox.id = "fox";
    UnitTypeConfig bear;
    bear.id = "bear";
    player.units.AddUnit(&fox, false, false);
    player.units.AddUnit(&bear, false, false);
    LiveEventProgressionData event;
    event.unitExhaustionConfig.emplace().unitCooldownPoolId = "rest_pool";
    CooldownPoolProgressionData& pool = player.cooldownPools.cooldowns["rest_pool"];
    // With a limit of 1, a single activation exhausts a creature.
    pool.cooldownConfig.maxActivations = 1;
    // The fox rests, and so does a creature that the player does not own (one traded in since, say).
    for (const char* id : {"fox", "traded"}) {
        GeneralCooldownData& cooldown = pool.GetOrCreateGeneralCooldownData(id);
        cooldown.config = pool.cooldownConfig;
        cooldown.ActivateCooldown(DateTime(2030, 5, 1, 12, 0, 0));
    }

    // The total comes from the owned units, not from the pool: the pool holds two exhausted ids,
    // but only "fox" is also owned, giving 1 of 2.
    const ExhaustedCreatureCount count = PostGameHelper::CountExhaustedCreatures(&event, player);
    EXPECT_EQ(count.exhausted, 1) << "not the creature that the player does not own";
    EXPECT_EQ(count.total, 2);

    // Without an event no pool applies, so nobody is exhausted, while the total still counts both
    // owned creatures.
    const ExhaustedCreatureCount outside = PostGameHelper::CountExhaustedCreatures(nullptr, player);
    EXPECT_EQ(outside.exhausted, 0);
    EXPECT_EQ(outside.total, 2);
}

}  // namespace
}  // namespace grix
