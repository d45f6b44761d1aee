/*
 * Plays the behaviours that drive a unit's attacks in a small battle and checks what they produce:
 * events, skills, target cells and the number of random draws. A test fills in a definition, has a
 * unit spawned with it, then moves the battle on with turns, hits or events and compares the
 * outcome with exact values. The definition has to be complete before the spawn, because the unit
 * gets its own copy there. Draws are counted because one too many would shift the random choices
 * that come later.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/attacks/AttackDelayBehavior.h"
#include "battle/behaviors/attacks/CrusadeBossBehavior.h"
#include "battle/behaviors/attacks/OverrideSkillTargetsBehavior.h"
#include "battle/behaviors/attacks/PetrifyBehavior.h"
#include "battle/behaviors/attacks/TriggerSkillBehavior.h"
#include "battle/behaviors/attacks/VolcanoBehavior.h"
#include "battle/behaviors/attacks/VortexBehavior.h"
#include "battle/behaviors/attacks/WindmillBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/GameLogic.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "support/logic/BehaviorBattle.h"

namespace grix {
namespace {

using Names = std::vector<std::string>;

/// A unit with the behaviour on the enemy board of a battle that this starts.
Unit& Place(BehaviorBattle& battle, const UnitBehaviorDefinition& definition, UnitForm form = UnitForm::Base,
            Vector2i cell = {1, 1}) {
    UnitType& type = battle.AddType("special", UnitElement::RED, {&definition});
    // The default cell lies one row behind the front with nothing placed before it, so the unit is
    // kept from falling out of the cell that the tests count on.
    type.data.fall = false;
    battle.Start();
    return battle.Spawn(Side::Enemy, cell, type, form);
}

/// Counts the skills that the battle makes.
struct SkillLog : Tracked {
    // Recording begins here, so a test makes the log after placing its unit and just before the
    // action it measures. The handler captures this, so the log must stay where it was built.
    explicit SkillLog(GameLogic& logic) {
        logic.skillHelper->onSkillCreated.Subscribe(this,
                                                    [this](Skill& skill, Side) { ids.push_back(skill.data->id); });
    }

    Names ids;
};

// No delay is set, so three turns have to give exactly three announcements. Both the start and the
// end of each turn are played, which lets one loop cover either moment of sending.
TEST(AttackBehaviors, ACountdownOfZeroAnnouncesEveryTurn) {
    for (const bool postStepEndTurn : {false, true}) {
        SCOPED_TRACE(postStepEndTurn ? "after the end of turn" : "at the start of turn");
        BehaviorBattle battle;
        AttackDelayBehaviorDefinition countdown;
        countdown.onAttackEvent = "now";
        countdown.postStepEndTurn = postStepEndTurn;
        Unit& unit = Place(battle, countdown);
        HookLog& log = BehaviorBattle::Inject<HookLog>(unit);

        for (int turn = 0; turn < 3; ++turn) {
            battle.StartTurn(Side::Enemy);
            battle.EndTurn(Side::Enemy);
        }
        EXPECT_EQ(log.entries, (Names{"now", "now", "now"}));
    }
}

TEST(AttackBehaviors, ACrusadeBossWithoutADelaySwitchesToItsFinalAttackAfterItsFirst) {
    BehaviorBattle battle;
    // The final attack is a copy of the first with another id, so the id alone tells which of the
    // two the unit holds.
    SkillDefinition finale = battle.tiny.strike;
    finale.id = "finale";
    CrusadeBossBehaviorDefinition boss;
    boss.waitAttack = &battle.tiny.strike;
    boss.finalAttack = &finale;
    Unit& unit = Place(battle, boss, UnitForm::Column, {1, 0});
    ASSERT_EQ(unit.GetSkills(AttackTrigger::AfterAttackDelay).front()->id, "strike");

    ASSERT_TRUE(unit.TryAttack(AttackTrigger::AfterAttackDelay));
    // The switch is read only once the first attack has run to its end, that is, when no skill is
    // active any more.
    ASSERT_TRUE(TickUntil(*battle.logic, [&] { return unit.GetActiveSkill() == nullptr; }));

    EXPECT_EQ(unit.GetSkills(AttackTrigger::AfterAttackDelay).front()->id, "finale");
}

TEST(AttackBehaviors, ATriggeredCasterKeepsToItsLimitPerTurn) {
    BehaviorBattle battle;
    TriggerSkillBehaviorDefinition trigger;
    trigger.skill = &battle.tiny.strike;
    trigger.triggerOnDamage = true;
    trigger.useUnitSpellRank = false;
    trigger.maxTimesPerTurn = 2;
    Unit& unit = Place(battle, trigger);
    // Enough strength to outlive all four hits of 1, so that a death cannot be what stops the
    // casting.
    unit.SetStrength(20);
    SkillLog log(*battle.logic);

    // Three hits in one turn make two skills, because the third is over the limit. The hit after
    // StartTurn makes the third skill.
    for (int hit = 0; hit < 3; ++hit) {
        battle.Hit(unit, 1);
    }
    EXPECT_EQ(log.ids.size(), 2u);
    battle.StartTurn(Side::Enemy);
    battle.Hit(unit, 1);
    EXPECT_EQ(log.ids.size(), 3u) << "the count starts again with the turn";
}

TEST(AttackBehaviors, APetrifierTakesEachCandidateOnceAndDrawsNoMore) {
    // Returns the draws that the event cost and hands the number of skills back through the
    // reference. Each call builds its own battle, so both runs start from the same state.
    const auto petrifyDraws = [](int count, size_t& skills) {
        BehaviorBattle battle;
        PetrifyBehaviorDefinition petrify;
        petrify.petrifyEvent = "stone";
        petrify.petrifySkill = &battle.tiny.strike;
        petrify.nofUnitsToPetrify = count;
        Unit& unit = Place(battle, petrify, UnitForm::Base, {1, 2});
        battle.Spawn(Side::Player, {0, 0}, *battle.tiny.UnitFor('r'));
        battle.Spawn(Side::Player, {1, 0}, *battle.tiny.UnitFor('g'), UnitForm::Wall);
        SkillLog log(*battle.logic);
        // Taken after the spawns, so that the difference covers only what the event draws.
        const int draws = battle.Draws();

        unit.SendEvent("stone");

        skills = log.ids.size();
        return battle.Draws() - draws;
    };

    size_t asked = 0;
    size_t enough = 0;
    // The two calls may be evaluated in either order, which does no harm: each has its own battle
    // and its own counter to write to.
    EXPECT_EQ(petrifyDraws(5, asked), petrifyDraws(2, enough));
    EXPECT_EQ(asked, 2u) << "the red and the yellow; the wall is no candidate";
    EXPECT_EQ(enough, 2u);
}

TEST(AttackBehaviors, AVolcanoAimsWithinItsAllowedCornersOrNowhere) {
    const struct {
        std::string name;
        std::vector<int> allowedRows;
        bool hasArea;
    } cases[] = {
        {"rows 1 and 2", {1, 2}, true},
        {"no row of the grid", {9}, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviorBattle battle;
        VolcanoBehaviorDefinition volcano;
        volcano.aoeX = 2;
        volcano.aoeY = 2;
        volcano.allowedRows = c.allowedRows;
        UnitType& type = battle.AddType("volcano", UnitElement::RED, {&volcano});
        type.data.fall = false;
        battle.Start();
        // The volcano picks its area while it is being spawned, so the draws are read between
        // Start and the spawn. Place does both in one go and cannot be used here.
        const int draws = battle.Draws();
        Unit& unit = *battle.GetBoard(Side::Enemy).SpawnUnit({1, 1}, type, UnitForm::Base);

        const CellList& area = unit.GetBehavior<VolcanoBehavior>()->GetCurrentTargets();
        EXPECT_EQ(battle.Draws() - draws, c.hasArea ? 1 : 0);
        ASSERT_EQ(area.size(), c.hasArea ? 4u : 0u);
        if (c.hasArea) {
            // The corner is random, so either allowed row is accepted. Only the corner is bound by
            // allowedRows: from {0, 2} the area of 2 by 2 ends at {1, 3}, in a row that is not
            // listed.
            EXPECT_TRUE(area.front().y == 1 || area.front().y == 2);
            EXPECT_EQ(area.back(), area.front() + Vector2i(1, 1));
        }
    }
}

TEST(AttackBehaviors, OverriddenTargetsAreHandedOutInSlicesSharedByTheType) {
    BehaviorBattle battle;
    OverrideSkillTargetsBehaviorDefinition targets;
    targets.mainAttack = true;
    targets.numOfSplits = 2;
    // Read as x, y pairs: twelve numbers make six cells. Two go to each attack, so three attacks
    // use them up and the fourth gets none.
    targets.targets = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 1};
    Unit& unit = Place(battle, targets);
    auto& behavior = *unit.GetBehavior<OverrideSkillTargetsBehavior>();

    std::vector<CellList> slices;
    for (int attack = 0; attack < 4; ++attack) {
        SkillProperties properties;
        behavior.PreAttack(properties, true);
        // The slice is copied at once, so later calls cannot change it. A null pointer is stored
        // as an empty list, which is how the fourth attack shows up.
        slices.push_back(properties.overrideTargets != nullptr ? *properties.overrideTargets : CellList());
    }

    EXPECT_EQ(slices, (std::vector<CellList>{{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {{4, 0}, {0, 1}}, {}}));
}

TEST(AttackBehaviors, AVortexTakesTurnsBeingActiveAndInactive) {
    BehaviorBattle battle;
    VortexBehaviorDefinition vortex;
    vortex.startActive = true;
    vortex.activeTurns = 2;
    vortex.inactiveTurns = 3;
    Unit& unit = Place(battle, vortex);
    VortexBehavior& behavior = *unit.GetBehavior<VortexBehavior>();

    std::string phases;
    // The state is read after each end of turn, so the first active phase of 2 shows only one A:
    // the second end of turn already switches it off. Then come three I, two A and the next I.
    for (int turn = 0; turn < 7; ++turn) {
        battle.EndTurn(Side::Enemy);
        phases += behavior.GetState() == VortexBehavior::State::Active ? 'A' : 'I';
    }
    EXPECT_EQ(phases, "AIIIAAI");
}

TEST(AttackBehaviors, AWindmillHitWhileArmedComesBackAfterItsDelayAndRest) {
    BehaviorBattle battle;
    WindmillBehaviorDefinition windmill;
    windmill.skill = &battle.tiny.strike;
    windmill.attackDelay = 2;
    windmill.inactiveTurns = 1;
    Unit& unit = Place(battle, windmill, UnitForm::Column);
    WindmillBehavior& behavior = *unit.GetBehavior<WindmillBehavior>();
    ASSERT_TRUE(behavior.IsActive());
    const int strength = unit.GetStrength();

    battle.Hit(unit, 1);
    EXPECT_FALSE(behavior.IsActive());
    EXPECT_EQ(unit.GetStrength(), strength) << "a hit costs it nothing";

    int turns = 0;
    // The cap of 10 ends the loop if the windmill never arms again, and the count below then fails
    // instead of the test hanging.
    while (!behavior.IsActive() && turns < 10) {
        battle.GetBoard(Side::Enemy).StepEndTurn();
        ++turns;
    }
    // A delay of 2 and a rest of 1 make the starting count of -3, and the fourth step brings the
    // windmill back.
    EXPECT_EQ(turns, 4) << "counted from -3";
}

}  // namespace
}  // namespace grix
