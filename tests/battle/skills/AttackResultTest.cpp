/*
 * Checks the arithmetic of a single hit without a board: DamageProperties and a target's state go
 * in, and an AttackResult with damage, blocked and absorbed amounts comes out. The fixture's one
 * random generator is passed to each result, so its count also tells whether a block was rolled.
 */
#include <gtest/gtest.h>

#include "battle/definitions/UnitType.h"
#include "battle/flow/GrixRandom.h"
#include "battle/skills/AttackResult.h"
#include "battle/units/UnitState.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {
namespace {

class HitArithmetic : public testing::Test {
protected:
    // The configuration points at the fixture's type, so a test can change the type after a target
    // was built.
    HitArithmetic() { config.visuals = &type; }

    UnitState Target(const UnitStats& stats) const { return UnitState(config, UnitForm::Column, 0, nullptr, &stats); }
    static DamageProperties Hit(int damage, int crit = 0, int luck = 0) { return {damage, crit, {}, {}, luck}; }

    UnitType type;
    UnitTypeConfig config;
    GrixRandom random{1};
};

TEST_F(HitArithmetic, AUnitLosesAtMostItsStrength) {
    const UnitState target = Target({.strength = 10});

    const AttackResult capped(Hit(30), &target, random);
    EXPECT_EQ(capped.damage, 10);
    EXPECT_EQ(capped.usedDamageFromAttack, 10);
    EXPECT_EQ(random.GetCount(), 1) << "the block is rolled even at a chance of 0";

    // With 50 as the last argument, the cap of 10 no longer holds the 30 back. An immortal type
    // lifts it as well.
    EXPECT_EQ(AttackResult(Hit(30), &target, random, 50).damage, 30);
    type.data.immortal = true;
    EXPECT_EQ(AttackResult(Hit(30), &target, random).damage, 30);
}

TEST_F(HitArithmetic, CritAndLuckDoNotUseTheAttackUp) {
    const UnitState target = Target({.strength = 20});
    const AttackResult result(Hit(12, 5, 2), &target, random);

    EXPECT_TRUE(result.isCrit);
    EXPECT_EQ(result.damage, 12);
    // Crit and luck are taken off first: 12 - 5 - 2 = 5.
    EXPECT_EQ(result.usedDamageFromAttack, 5);
}

TEST_F(HitArithmetic, ABlockStopsAtMostTheStartStrength) {
    UnitState target = Target({.strength = 8, .blockChance = 100});
    // The block is measured by the starting strength of 8, not the current 12. With the fixed
    // block it stops 8 + 3 = 11 of 15 and lets 4 through.
    target.stats.strength = 12;
    DamageProperties hit = Hit(15);
    hit.fixedBlock = 3;

    const AttackResult result(hit, &target, random);
    EXPECT_EQ(result.blockedDamage, 11);
    EXPECT_EQ(result.absorbedDamage, 3);
    EXPECT_EQ(result.damage, 4);
    // A block of 8 against 5 leaves 0, not a negative amount.
    EXPECT_EQ(AttackResult(Hit(5), &target, random).damage, 0);
}

TEST_F(HitArithmetic, NothingIsDrawnForTargetsThatCannotBlock) {
    const struct {
        bool UnitState::* condition;
        int damage;
        // For doesNotTakeDamage the blocked amount is the hit with its crit and luck: 6 + 2 + 1 =
        // 9.
        int blocked;
    } cases[] = {{&UnitState::frozen, 6, 0}, {&UnitState::ethereal, 0, 0}, {&UnitState::doesNotTakeDamage, 0, 9}};

    for (const auto& c : cases) {
        UnitState target = Target({.strength = 10, .blockChance = 100});
        target.*c.condition = true;
        const AttackResult result(Hit(6, 2, 1), &target, random);
        EXPECT_EQ(result.damage, c.damage);
        EXPECT_EQ(result.blockedDamage, c.blocked);
    }
    EXPECT_EQ(AttackResult(Hit(60), nullptr, random).damage, 60);
    EXPECT_EQ(random.GetCount(), 0);
}

TEST(DamageProperties, ACritDoublesUpToTheSourcesBaseStrength) {
    DamageSource source;
    source.baseStrength = 6;

    EXPECT_EQ(DamageProperties::Rolled(10, true, false, source, {}, 0, false).damage, 20);
    DamageProperties capped = DamageProperties::Rolled(10, true, true, source, {}, 0, true);
    // The hit is already a crit, so this adds nothing more: the damage stays 10 + 6 = 16.
    capped.SetCrit();
    EXPECT_EQ(capped.damage, 16);
    EXPECT_EQ(capped.critDamage, 6);

    EXPECT_EQ(capped.Copy().damageId, capped.damageId);
    EXPECT_FALSE(capped.Copy().specialHit);
}

}  // namespace
}  // namespace grix
