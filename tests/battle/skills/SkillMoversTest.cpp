/*
 * Steps running skills one fixed update at a time and checks when they hit or end. One test takes
 * the unit away from a charge that is under way, the other counts the ticks until a delayed hit
 * lands.
 */
#include <gtest/gtest.h>

#include "battle/skills/Skill.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/behaviors/StatusSkillBehaviors.h"
#include "battle/skills/movers/ChargeSkillMover.h"
#include "support/TestLog.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

TEST(ChargeSkillMover, FinishesWhenItsUnitIsGone) {
    SmallBattle battle;
    ChargeSkillMoverDefinition run;
    StunSkillBehaviorDefinition daze;
    SkillDefinition& charge = battle.AddSkill("charge", {&daze});
    charge.targeting.mover = &run;
    charge.unitDiesAfterUse = true;
    charge.speed = 1;
    Unit& caster = battle.Spawn(Side::Player, {0, 2}, 6);
    Unit& target = battle.Spawn(Side::Enemy, {0, 3}, 20);

    Skill& skill = battle.Cast(charge, caster, ShareCells({{0, 3}}));
    ASSERT_NE(skill.instances.at(0)->mover, nullptr);
    battle.skillManager.FixedUpdate();
    // One tick is enough to mark the target, while the charge itself is still on its way.
    EXPECT_TRUE(target.CheckFlag(Unit::UnitFlags::MarkedForStun));

    battle.GetBoard(Side::Player).RemoveUnit(&caster, true);
    // The error has to be announced before the update that logs it.
    TestLog::ExpectError("unit or unit.view is null, this will crash");
    battle.skillManager.FixedUpdate();

    EXPECT_FALSE(battle.skillManager.SkillsAreRunning());
    // The mark was set for a stun that can no longer come, so ending the skill has to take it back
    // without stunning.
    EXPECT_FALSE(target.CheckFlag(Unit::UnitFlags::MarkedForStun));
    EXPECT_FALSE(target.IsStunned());
}

TEST(TargetedProjectileSkillMover, HitsOnTheTickOnWhichTheStartDelayRunsOut) {
    // Both cases fit 60 ticks per unit of delay plus the tick of the hit: 60 + 1 = 61 and 60 / 4 +
    // 1 = 16.
    const struct {
        Fix64 startDelay;
        int hitTick;
    } cases[] = {{Fix64(1), 61}, {Fix64::FromIntFraction(1, 4), 16}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitTick);
        SmallBattle battle;
        DealDamageSkillBehaviorDefinition strike;
        SkillDefinition& skill = battle.AddSkill("strike", {&strike});
        skill.startDelay = c.startDelay;
        Unit& caster = battle.Spawn(Side::Player, {0, 0}, 3);
        Unit& target = battle.Spawn(Side::Enemy, {0, 0}, 20);

        battle.Cast(skill, caster, ShareCells({{0, 0}}));
        int tick = 0;
        // The limit ends the loop if no hit comes; the count of 100 then fails the comparison.
        while (target.GetStrength() == 20 && tick < 100) {
            battle.skillManager.FixedUpdate();
            ++tick;
        }
        EXPECT_EQ(tick, c.hitTick);
    }
}

}  // namespace
}  // namespace grix
