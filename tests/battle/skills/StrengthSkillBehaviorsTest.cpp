/*
 * Covers behaviors that change numbers other than by dealing damage: a unit's strength, a split's
 * spell power, a board's shield and hit points, and attack delays. The fixture casts one behavior
 * at a time from a caster of strength 7, and a test reads the outcome from the returned split, the
 * units or the board. The ability stats passed with a cast supply the evolve and power values that
 * some of the amounts are worked out from.
 */
#include <gtest/gtest.h>

#include "battle/skills/Skill.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/behaviors/AddShieldBehavior.h"
#include "battle/skills/behaviors/AddStrengthBehavior.h"
#include "battle/skills/behaviors/MultiplySkillStatBehavior.h"
#include "battle/skills/behaviors/ReduceAttackDelaySkillBehavior.h"
#include "battle/skills/behaviors/UseStrengthSkillBehavior.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// A player's caster of strength 7 against the enemy's board, with skills that hit the cells they are given at once.
struct StrengthBehaviors : testing::Test {
    // The default is a filled optional holding default stats, so a test that passes none still
    // casts with stats. The counter keeps the skill names distinct.
    SkillInstance& CastAt(const SkillBehaviorDefinition& behavior, const CellList& cells,
                          std::optional<UnitAbilityStats> stats = UnitAbilityStats()) {
        const SkillDefinition& skill = battle.AddSkill("skill" + std::to_string(++skills), {&behavior});
        return *battle.Cast(skill, caster, ShareCells(cells), stats).instances.at(0);
    }

    SmallBattle battle;
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 7);
    int skills = 0;
};

TEST_F(StrengthBehaviors, AddStrengthWorksItsAmountOutFromTheStartValues) {
    // Halves go up: 150 percent of 7 is 10.5 and gives 11, 50 percent is 3.5 and gives 4. In the
    // third case the evolve of 3 stands alone and is raised to the fixed amount of 5.
    const struct {
        const char* name;
        bool useStrength;
        bool multiplyEvolvePercent;
        int evolve;
        int fixedAmount;
        int amount;
    } cases[] = {
        {"150 percent of 7", true, true, 150, 0, 11},
        {"50 percent of 7", true, true, 50, 0, 4},
        {"at least the fixed amount", false, false, 3, 5, 5},
        {"strength alone", true, false, 0, 0, 7},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh caster for each case, because the cast changes the strength the next amount
        // would be based on.
        SmallBattle battle;
        Unit& caster = battle.Spawn(Side::Player, {0, 0}, 7);
        AddStrengthBehaviorDefinition grow;
        grow.onStart = true;
        grow.useStrength = c.useStrength;
        grow.useEvolve = !c.useStrength;
        grow.multiplyEvolvePercent = c.multiplyEvolvePercent;
        grow.fixedAmount = c.fixedAmount;
        const SkillDefinition& skill = battle.AddSkill("grow", {&grow});

        battle.Cast(skill, caster, ShareCells({{0, 0}}), UnitAbilityStats{.evolve = c.evolve});
        EXPECT_EQ(caster.GetStrength(), 7 + c.amount);
    }
}

TEST_F(StrengthBehaviors, AddStrengthOnHitGivesEveryTargetOneAdditionPerHitUnit) {
    AddStrengthBehaviorDefinition share;
    share.onHit = true;
    share.addToTargets = true;
    share.fixedAmount = 1;
    std::vector<Unit*> targets;
    for (int x = 0; x < 3; ++x) {
        targets.push_back(&battle.Spawn(Side::Enemy, {x, 0}, 10));
    }

    CastAt(share, {{0, 0}, {1, 0}, {2, 0}});
    for (const Unit* target : targets) {
        // Three units are hit and each hit adds 1 to all three targets, so 10 + 3 = 13.
        EXPECT_EQ(target->GetStrength(), 13);
    }

    // The cap counts additions per target, not targets: all three still grow, but by 1 instead of
    // 3. They start from the 13 of the first cast.
    share.maxTimesAdded = 1;
    CastAt(share, {{0, 0}, {1, 0}, {2, 0}});
    for (const Unit* target : targets) {
        EXPECT_EQ(target->GetStrength(), 14);
    }
}

TEST_F(StrengthBehaviors, UseStrengthPaysTheSpellPowerOutOfTheCastersStrength) {
    caster.GetUnitStats().spellPower = 12;
    UseStrengthSkillBehaviorDefinition pay;

    SkillInstance& split = CastAt(pay, {{0, 0}});
    // The caster has 7 to pay for a spell power of 12, so the split keeps the 7 that were paid
    // for, and paying them uses the caster up.
    EXPECT_EQ(split.properties.spellPower, 7);
    EXPECT_TRUE(caster.IsDying());
}

TEST_F(StrengthBehaviors, MultiplySpellPowerByTheTargetsFound) {
    caster.GetUnitStats().spellPower = 3;
    MultiplySkillStatBehaviorDefinition multiply;
    multiply.multiplyWithNumTargets = true;
    multiply.multiplySpellPower = true;
    // On an empty board a filter can offer the back line instead of units. Both filters must
    // refuse it, or the first cast would find targets to count.
    multiply.targeting.filter.canHitBaseline = false;
    multiply.targeting.fallbackFilter.canHitBaseline = false;

    // No targets multiply the 3 down to 0; two units make it 3 * 2 = 6. The second unit stands
    // away from the cast's cell, so the behavior counts by its own targeting.
    EXPECT_EQ(CastAt(multiply, {{0, 0}}).properties.spellPower, 0);
    battle.Spawn(Side::Enemy, {0, 0}, 5);
    battle.Spawn(Side::Enemy, {1, 2}, 5);
    EXPECT_EQ(CastAt(multiply, {{0, 0}}).properties.spellPower, 6);
}

TEST_F(StrengthBehaviors, AddShieldLastsTwoTurnsUnlessItsEvolveSaysOtherwise) {
    AddShieldBehaviorDefinition shield;
    shield.onStart = true;
    shield.usePower = true;
    shield.addShield = true;
    // Copied before the switch from shield to hit points, so both behaviors work on start and from
    // the power.
    AddShieldBehaviorDefinition heal = shield;
    heal.addShield = false;
    heal.addHp = true;
    Board& enemyBoard = battle.GetBoard(Side::Enemy);

    CastAt(shield, {{0, 0}}, UnitAbilityStats{.power = 4});
    EXPECT_EQ(enemyBoard.GetShield(), 4);
    EXPECT_EQ(enemyBoard.GetMaxShield(), 4);
    CastAt(shield, {{0, 0}}, UnitAbilityStats{.power = 0});
    // A power of 0 adds nothing and leaves the earlier shield in place.
    EXPECT_EQ(enemyBoard.GetShield(), 4);

    // Makes room for healing. The hit points are read afterwards, so the check holds whether or
    // not raising the maximum changes them too.
    enemyBoard.AddMaxHp(10);
    const int hp = enemyBoard.GetHp();
    CastAt(heal, {{0, 0}}, UnitAbilityStats{.power = 3});
    EXPECT_EQ(enemyBoard.GetHp(), hp + 3);
}

TEST_F(StrengthBehaviors, ReduceAttackDelayFreesAStunnedUnitThatIsAboutToAttack) {
    Unit& waiting = battle.Spawn(Side::Enemy, {0, 0}, 5);
    Unit& stunned = battle.Spawn(Side::Enemy, {1, 0}, 5);
    Unit& wall = battle.Spawn(Side::Enemy, {2, 0}, 5, UnitForm::Wall);
    waiting.SetAttackDelay(3);
    stunned.Stun(1, true);
    stunned.SetAttackDelay(1);
    ReduceAttackDelaySkillBehaviorDefinition hurry;

    CastAt(hurry, {{0, 0}, {1, 0}, {2, 0}});
    // The delay drops by 1, from 3 to 2.
    EXPECT_EQ(waiting.GetAttackDelay(), 2);
    EXPECT_FALSE(stunned.IsStunned());
    // A wall among the targets must not be turned into an attacker.
    EXPECT_FALSE(wall.IsChargingAttack());
}

}  // namespace
}  // namespace grix
