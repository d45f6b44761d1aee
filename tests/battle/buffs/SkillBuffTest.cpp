/*
 * Checks when a buff that carries a skill casts it: at turn steps, when the board becomes stable,
 * when its unit's skill hits, or on activation. The fixture listens to the skill helper and
 * records the id of every skill created, and the tests compare that record with the casts they
 * expect. Skills cast directly by a test pass through the same helper, so the record is cleared
 * before the buff's own reaction is measured.
 */
#include <gtest/gtest.h>

#include "battle/buffs/SkillBuff.h"
#include "battle/skills/Skill.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// Counts the skills that the buffs start, by id.
struct SkillBuffs : testing::Test {
    SkillBuffs() {
        battle.skillHelper.onSkillCreated.Subscribe(&life,
                                                    [this](Skill& skill, Side) { started.push_back(skill.data->id); });
    }

    // The target is also the source of the buff. The result is dereferenced without a check, so
    // use this only where a buff is accepted; when the offer stacks, the reference is to the buff
    // already listed.
    SkillBuff& Give(const SkillBuffDefinition& definition, Unit& target) {
        return static_cast<SkillBuff&>(
            *battle.skillHelper.CreateBuff(definition, target, SkillProperties(target, 4, 6, 0)).buff);
    }

    SmallBattle battle;
    const SkillDefinition& zap = battle.AddSkill("zap", {});
    Unit& unit = battle.Spawn(Side::Player, {0, 0}, 4);
    Tracked life;
    std::vector<std::string> started;
};

TEST_F(SkillBuffs, WithTurnsAsDelayCastsOnlyAtTheLastStepAndThenEnds) {
    SkillBuffDefinition fuse;
    fuse.id = "fuse";
    fuse.skill = &zap;
    fuse.duration = 3;
    fuse.stepStartTurn = true;
    fuse.turnsAsDelay = true;
    SkillBuff& buff = Give(fuse, unit);

    unit.StepStartTurn();
    unit.Freeze(2);
    // A step taken while frozen does not count: 3 turns went to 2 at the first step and stay
    // there.
    unit.StepStartTurn();
    EXPECT_EQ(buff.turnsLeft, 2);
    unit.UnFreeze();
    unit.StepStartTurn();
    EXPECT_TRUE(started.empty());

    // Four steps were made but only three counted. The last one brings the count to 0, casts once
    // and drops the buff.
    unit.StepStartTurn();
    EXPECT_EQ(started, std::vector<std::string>{"zap"});
    EXPECT_TRUE(unit.GetBuffs().empty());
}

TEST_F(SkillBuffs, WithoutTurnsAsDelayCastsAtEveryStepAndKillsItsUnitAtTheEnd) {
    SkillBuffDefinition curse;
    curse.id = "curse";
    curse.skill = &zap;
    curse.duration = 2;
    curse.stepEndTurn = true;
    curse.unitDiesAfterBuffSkill = true;
    Give(curse, unit);

    // Only the end of the turn counts for this definition, so the turn start neither casts nor
    // uses up a turn.
    unit.StepStartTurn();
    unit.StepEndTurn();
    EXPECT_FALSE(unit.IsDying());
    // Second of two turns: the skill is cast first for the second time, and the unit dies with the
    // buff.
    unit.StepEndTurn();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(unit.IsDying());
    EXPECT_TRUE(unit.GetBuffs().empty());
}

TEST_F(SkillBuffs, TheStableTriggerFiresOnceUntilTheBuffIsOfferedAgain) {
    SkillBuffDefinition once;
    once.id = "once";
    once.skill = &zap;
    once.skillOnStable = true;
    SkillBuffDefinition lasting = once;
    lasting.id = "lasting";
    lasting.duration = 2;
    Unit& other = battle.Spawn(Side::Player, {1, 0}, 4);

    // Without a duration the buff is gone after its single cast.
    Give(once, unit);
    unit.NotifyBuffs(BuffEvent::Stable);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(unit.GetBuffs().empty());

    SkillBuff& buff = Give(lasting, other);
    other.NotifyBuffs(BuffEvent::Stable);
    // A second Stable event casts nothing, although the buff is still listed; the total stays at
    // 2.
    other.NotifyBuffs(BuffEvent::Stable);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(other.GetBuffs().size(), 1u);

    other.StepStartTurn();
    // The new offer merges into the listed buff, which then stands at its full 2 turns and is
    // ready to fire once more.
    Give(lasting, other);
    EXPECT_EQ(other.GetBuffs().size(), 1u);
    EXPECT_EQ(buff.turnsLeft, 2);
    other.NotifyBuffs(BuffEvent::Stable);
    EXPECT_EQ(started.size(), 3u);
}

TEST_F(SkillBuffs, BuffsOfOtherDefinitionsLiveSideBySide) {
    SkillBuffDefinition first;
    first.id = "first";
    first.skill = &zap;
    SkillBuffDefinition second = first;
    second.id = "second";

    Give(first, unit);
    Give(second, unit);
    // Stacks into the first entry, so the list keeps its two buffs and their order.
    Give(first, unit);
    ASSERT_EQ(unit.GetBuffs().size(), 2u);
    EXPECT_EQ(unit.GetBuffs()[0]->id, "first");
    EXPECT_EQ(unit.GetBuffs()[1]->id, "second");
}

TEST_F(SkillBuffs, AimsOneCastAtEachUnitHitButNeverReactsToItsOwnSkill) {
    SkillBuffDefinition echo;
    echo.id = "echo";
    echo.skill = &zap;
    echo.skillOnHit = true;
    echo.setHitTargetAsTarget = true;
    const SkillDefinition& strike = battle.AddSkill("strike", {});
    Give(echo, unit);
    Board& enemyBoard = battle.GetBoard(Side::Enemy);
    battle.Spawn(Side::Enemy, {0, 0}, 5, UnitForm::Large2x2);
    battle.Spawn(Side::Enemy, {3, 0}, 5);
    // The same skill that the buff casts. If the buff answered it, each echo could set off the
    // next.
    Skill& own = battle.Cast(zap, unit, ShareCells({{3, 0}}));
    started.clear();

    // The large unit covers the first two cells, the small one stands on 3, 0, and 2, 0 is empty.
    // Four cells hit therefore make two targets.
    const CellList hit = {{0, 0}, {1, 0}, {3, 0}, {2, 0}};
    // Loops over a copy, because a buff that reacts may change the unit's own list.
    for (IBuff* buff : std::vector(unit.GetBuffs())) {
        buff->OnParentUnitSkillHit(own, hit, enemyBoard, true);
    }
    EXPECT_TRUE(started.empty());

    Skill& other = battle.Cast(strike, unit, ShareCells({{3, 0}}));
    started.clear();
    for (IBuff* buff : std::vector(unit.GetBuffs())) {
        buff->OnParentUnitSkillHit(other, hit, enemyBoard, true);
    }
    EXPECT_EQ(started, (std::vector<std::string>{"zap", "zap"}));
    EXPECT_EQ(SkillBuff::GetUniqueTargets(hit, enemyBoard, false), (CellList{{0, 0}, {3, 0}}));
}

TEST_F(SkillBuffs, AnActivatedBuffCastsItsSkill) {
    SkillBuffDefinition charge;
    charge.id = "charge";
    charge.skill = &zap;
    charge.removeOnAnyActivation = true;
    SkillBuff& buff = Give(charge, unit);

    buff.OnActivate();
    EXPECT_EQ(started, std::vector<std::string>{"zap"});
    EXPECT_TRUE(buff.IsDone());
}

}  // namespace
}  // namespace grix
