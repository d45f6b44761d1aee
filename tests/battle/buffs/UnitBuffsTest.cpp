/*
 * Drives unit buffs through a small battle: a definition goes to the skill helper, which puts a
 * live buff on a unit, and the tests then end turns, change forms or deal damage and watch both
 * unit and buff. The buff pointer handed back is used afterwards to ask whether the buff is done.
 * Most of the checks depend on order, since the same event before or after a turn end gives
 * another outcome.
 */
#include <gtest/gtest.h>

#include "battle/buffs/DieBuff.h"
#include "battle/buffs/DummyBuff.h"
#include "battle/buffs/SetFormBuff.h"
#include "battle/buffs/TauntBuff.h"
#include "support/TestLog.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

struct UnitBuffs : testing::Test {
    BuffContribution Give(const BuffDefinition& definition, Unit& target,
                          const std::optional<UnitAbilityStats>& stats = {}) {
        return battle.skillHelper.CreateBuff(definition, target, SkillProperties(caster, 4, 6, 0, 0, stats));
    }

    SmallBattle battle;
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
    Unit& enemy = battle.Spawn(Side::Enemy, {0, 0}, 20);
};

TEST_F(UnitBuffs, ADieBuffKillsItsUnitAtTheTurnEndOnWhichItsCountRunsOut) {
    // The count is the fixed turns, with -1 adding nothing, plus evolve when that is switched on,
    // and death comes at the turn end after it: {1, true, 1} counts 2 and kills at turn end 3.
    // With neither part set the unit is never killed, written here as 0.
    const struct {
        int afterFixedTurns;
        bool afterEvolveTurns;
        int evolve;
        int killingTurnEnd;
    } cases[] = {{0, false, 0, 1}, {2, false, 0, 3}, {-1, true, 1, 2}, {1, true, 1, 3}, {-1, false, 0, 0}};

    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("after {} turns, evolve {}", c.afterFixedTurns, c.evolve));
        // Hides the fixture's battle, so that a unit killed in one case can't affect the next.
        SmallBattle battle;
        Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
        Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, 20);
        DieBuffDefinition doom;
        doom.id = "doom";
        doom.afterFixedTurns = c.afterFixedTurns;
        doom.afterEvolveTurns = c.afterEvolveTurns;
        battle.skillHelper.CreateBuff(doom, unit,
                                      SkillProperties(caster, 4, 6, 0, 0, UnitAbilityStats{.evolve = c.evolve}));

        // The fourth turn end lies past the latest death, at 3, and shows that the unit stays
        // dying.
        for (int turnEnd = 1; turnEnd <= 4; ++turnEnd) {
            unit.StepEndTurn();
            EXPECT_EQ(unit.IsDying(), c.killingTurnEnd != 0 && turnEnd >= c.killingTurnEnd) << "turn end " << turnEnd;
        }
    }
}

TEST_F(UnitBuffs, AnInstantSetFormBuffChangesTheFormBeforeItIsOffered) {
    SetFormBuffDefinition toWall;
    toWall.id = "to_wall";
    toWall.unitForm = UnitForm::Wall;
    toWall.instant = true;
    toWall.powerStrength = true;
    // Set beforehand so that the check below proves that the change of form clears it.
    enemy.SetEthereal(true);

    // No turn ends in this test: the form, the strength taken from power 7 and the done state must
    // all be there when creation returns.
    IBuff* buff = Give(toWall, enemy, UnitAbilityStats{.power = 7}).buff;
    EXPECT_EQ(enemy.RequireState().form, UnitForm::Wall);
    EXPECT_EQ(enemy.GetStrength(), 7);
    EXPECT_FALSE(enemy.IsEthereal());
    EXPECT_TRUE(buff->IsDone());
}

TEST_F(UnitBuffs, ASetFormBuffAppliesAtTurnEndUnlessTheFormChangedFirst) {
    SetFormBuffDefinition toBase;
    toBase.id = "to_base";
    toBase.unitForm = UnitForm::Base;
    Unit& other = battle.Spawn(Side::Enemy, {1, 0}, 20);
    IBuff* waiting = Give(toBase, enemy).buff;
    IBuff* preempted = Give(toBase, other).buff;

    const UnitStats wallStats{.strength = 3};
    // The form changes while the buff still waits, which finishes the buff at once; the later turn
    // end must then leave the wall alone.
    other.SetForm(UnitForm::Wall, 0, {.overrideUnitStats = &wallStats, .useUnitWallStats = true});
    EXPECT_TRUE(preempted->IsDone());
    EXPECT_FALSE(waiting->IsDone());

    enemy.StepEndTurn();
    other.StepEndTurn();
    EXPECT_EQ(enemy.RequireState().form, UnitForm::Base);
    EXPECT_EQ(other.RequireState().form, UnitForm::Wall);
    EXPECT_TRUE(waiting->IsDone());
}

TEST_F(UnitBuffs, TauntMarksTheUnitUntilItIsHitWhenSoDefined) {
    TauntBuffDefinition taunt;
    taunt.id = "taunt";
    taunt.removedAfterBeingHit = true;

    Give(taunt, enemy);
    EXPECT_TRUE(enemy.IsTaunting());
    EXPECT_TRUE(battle.GetBoard(Side::Enemy).TaunterExists());

    DamageProperties hit(2, 0, DamageSource(&caster), enemy.GetPosition(), 0);
    // The hit itself removes the buff, without waiting for a turn end, and the taunt goes with it.
    enemy.Damage(hit);
    EXPECT_FALSE(enemy.IsTaunting());
    EXPECT_TRUE(enemy.GetBuffs().empty());
}

TEST_F(UnitBuffs, ADummyBuffHasNoIdAndEndsWithTheForm) {
    DummyBuffDefinition look;
    look.id = "look";

    IBuff* buff = Give(look, enemy).buff;
    EXPECT_EQ(buff->id, "");
    EXPECT_FALSE(buff->IsDone());
    enemy.SetForm(UnitForm::Base, 0);
    EXPECT_TRUE(buff->IsDone());
}

TEST_F(UnitBuffs, KindsThatCannotGiveAContributionBackSayWhyAndStay) {
    DieBuffDefinition doom;
    doom.id = "doom";
    IBuff* buff = Give(doom, enemy).buff;

    // The expected error is announced before the call that logs it.
    TestLog::ExpectError("RemoveContribution called on DieBuff, what does this mean?");
    enemy.RemoveBuffContribution({buff, 1});
    EXPECT_EQ(enemy.GetBuffs().size(), 1u);
}

}  // namespace
}  // namespace grix
