/*
 * Checks behaviors that change what a unit is: its type, form, element, strength or whether it can
 * be touched. Tests place the unit on a battle, trigger the change by a hit, a move, an event or
 * passing turns, and look at the board before and after the moment it is due. A change of type is
 * carried out on a later tick and puts another type on the cell, so those tests tick first and
 * then ask the board for the unit again. Changes of form or of the ethereal state are read from
 * the same unit.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/transform/ClonerBehavior.h"
#include "battle/behaviors/transform/ColorBombBehavior.h"
#include "battle/behaviors/transform/EtherealRespawnBehavior.h"
#include "battle/behaviors/transform/GhostBatBehavior.h"
#include "battle/behaviors/transform/SkeletonBehavior.h"
#include "battle/behaviors/transform/SleeperBehavior.h"
#include "battle/behaviors/transform/SwitchUnitBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "support/logic/BehaviorBattle.h"

namespace grix {
namespace {

using Cells = std::vector<Vector2i>;

TEST(TransformBehaviors, ASwitchUnitTurnsIntoItsTypeTheTickAfterItsDelayHasPassed) {
    BehaviorBattle battle;
    UnitType& grown = battle.AddType("tree", UnitElement::GREEN);
    grown.data.fall = false;
    SwitchUnitBehaviorDefinition sprout;
    sprout.switchTo = &grown;
    // With a delay of 2 the sapling survives two full turns. The third turn's end asks for the
    // switch and the tick after it carries it out.
    sprout.delay = 2;
    UnitType& type = battle.AddType("sapling", UnitElement::GREEN, {&sprout});
    type.data.fall = false;
    battle.Start();
    Board& board = battle.GetBoard(Side::Enemy);
    Unit& unit = battle.Spawn(Side::Enemy, {1, 2}, type);
    // Set by hand to show that the tree takes over the sapling's strength.
    unit.SetStrength(7);
    EXPECT_EQ(unit.GetAttackDelay(), 2) << "the countdown shows the delay";

    for (int turn = 0; turn < 2; ++turn) {
        battle.StartTurn(Side::Enemy);
        battle.EndTurn(Side::Enemy);
    }
    EXPECT_EQ(board.GetUnit(1, 2)->type, &type);

    battle.StartTurn(Side::Enemy);
    // Only the end step is run, so the board can be seen between the request and the switch.
    board.StepEndTurn();
    EXPECT_EQ(board.GetUnit(1, 2)->type, &type) << "the switch waits for the next tick";
    battle.Tick();
    // The cell is looked up again because `unit` was the sapling, and it is the tree that has to
    // be checked.
    ASSERT_NE(board.GetUnit(1, 2), nullptr);
    EXPECT_EQ(board.GetUnit(1, 2)->type, &grown);
    EXPECT_EQ(board.GetUnit(1, 2)->GetStrength(), 7);
}

TEST(TransformBehaviors, AColourBombTakesTheColourOfTheUnitItLandsOn) {
    const struct {
        std::string name;
        char below;
        UnitForm belowForm;
        bool becomesColumn;
        UnitElement element;
    } cases[] = {
        {"on a red creature", 'r', UnitForm::Base, true, UnitElement::RED},
        {"on a wall", 'r', UnitForm::Wall, false, UnitElement::NONE},
        {"on another bomb", 'b', UnitForm::Base, true, UnitElement::ALL},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviorBattle battle;
        ColorBombBehaviorDefinition bomb;
        UnitType& type = battle.AddType("bomb", UnitElement::NONE, {&bomb});
        type.data.fall = false;
        battle.Start();
        Board& board = battle.GetBoard(Side::Player);
        Unit& below =
            battle.Spawn(Side::Player, {0, 0}, c.below == 'b' ? type : *battle.tiny.UnitFor(c.below), c.belowForm);
        Unit& unit = battle.Spawn(Side::Player, {1, 1}, type);

        // The bomb starts in the next column and is moved above the other unit, since landing
        // after a move is what triggers the change. The ticks let the move finish.
        board.MoveUnit({1, 1}, {0, 1}, false);
        battle.Tick(60);

        EXPECT_EQ(unit.RequireState().form, c.becomesColumn ? UnitForm::Column : UnitForm::Base);
        EXPECT_EQ(unit.GetElement(), c.element);
        // A unit on its way out may still be dying or already be inactive, so both count as
        // vanished. In the other two cases neither may be true.
        EXPECT_EQ(below.IsDying() || !below.active, c.below == 'b') << "the other bomb vanishes";
    }
}

TEST(TransformBehaviors, AGhostBatHidesAsAnUntouchableWallAndComesBack) {
    BehaviorBattle battle;
    GhostBatBehaviorDefinition bat;
    // The bat stays a column through its first turn, becomes a wall at the end of the second, and
    // returns when the third one starts.
    bat.attackTurns = 2;
    UnitType& type = battle.AddType("bat", UnitElement::PURPLE, {&bat});
    type.data.fall = false;
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {1, 1}, type, UnitForm::Column);

    battle.StartTurn(Side::Enemy);
    battle.EndTurn(Side::Enemy);
    EXPECT_EQ(unit.RequireState().form, UnitForm::Column);
    battle.StartTurn(Side::Enemy);
    battle.EndTurn(Side::Enemy);
    EXPECT_EQ(unit.RequireState().form, UnitForm::Wall) << "hides at the end of its second turn";
    EXPECT_TRUE(unit.IsEthereal());
    const int strength = unit.GetStrength();
    // The hit must neither report damage nor change the strength while the bat is ethereal.
    EXPECT_EQ(battle.Hit(unit, 3).damage, 0);
    EXPECT_EQ(unit.GetStrength(), strength);

    battle.StartTurn(Side::Enemy);
    EXPECT_EQ(unit.RequireState().form, UnitForm::Column);
    EXPECT_FALSE(unit.IsEthereal());
    // The countdown starts afresh from the 2 attack turns on its return.
    EXPECT_EQ(unit.GetAttackDelay(), 2);
}

TEST(TransformBehaviors, ABeatenEtherealUnitRespawnsAtItsStartStrength) {
    BehaviorBattle battle;
    EtherealRespawnBehaviorDefinition respawn;
    respawn.etherealTurns = 2;
    UnitType& type = battle.AddType("wisp", UnitElement::YELLOW, {&respawn});
    type.data.fall = false;
    // A delay of 3 differs from the 2 ethereal turns, so the last check can tell a restored
    // countdown from a leftover stun.
    type.data.baseStats.attack.attackDelay = 3;
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {1, 1}, type, UnitForm::Column);
    unit.SetStrength(5);

    const AttackResult result = battle.Hit(unit, 9);

    // The damage reported is the strength the unit had, 5, and not the full 9 of the hit. The unit
    // then restarts with the normal strength of a column, not with the 5 set above.
    EXPECT_EQ(result.damage, 5);
    EXPECT_FALSE(unit.IsDying());
    EXPECT_TRUE(unit.IsEthereal());
    EXPECT_EQ(unit.stunnedTurns, 2);
    EXPECT_EQ(unit.GetStrength(), TinyBattle::kColumnStrength);

    // Each turn end takes one off the 2 stunned turns, so the unit is still ethereal after the
    // first and touchable after the second.
    battle.EndTurn(Side::Enemy);
    EXPECT_TRUE(unit.IsEthereal());
    battle.EndTurn(Side::Enemy);
    EXPECT_FALSE(unit.IsEthereal());
    EXPECT_EQ(unit.GetAttackDelay(), 3);
}

TEST(TransformBehaviors, TwoClonersNeverReserveTheSameCell) {
    BehaviorBattle battle;
    ClonerBehaviorDefinition cloner;
    UnitType& type = battle.AddType("cloner", UnitElement::RED, {&cloner});
    type.data.fall = false;
    cloner.attackUnit = &type;
    battle.Start(4, 2);
    // The cloners are neighbours, so free cells close to both could be picked twice if one ignored
    // the other's reservation.
    battle.Spawn(Side::Enemy, {1, 0}, type);
    battle.Spawn(Side::Enemy, {2, 0}, type);

    battle.StartTurn(Side::Enemy);

    const Cells& reserved = battle.GetBoard(Side::Enemy).customData.pointLists.at("PointsAboutToBeOccupied");
    // Checked first, because the next line reads both entries.
    ASSERT_EQ(reserved.size(), 2u);
    EXPECT_NE(reserved[0], reserved[1]);
}

// Builds the three stages of a skeleton as separate unit types that share one definition. The
// definition names the types and the types point to it, so it is filled in after they are added. A
// test may still change it before it spawns a unit, as the resurrection test does.
class SkeletonTest : public testing::Test {
protected:
    SkeletonTest() {
        full = &battle.AddType("skeleton", UnitElement::PURPLE, {&skeleton});
        torso = &battle.AddType("torso", UnitElement::PURPLE, {&skeleton});
        head = &battle.AddType("skull", UnitElement::PURPLE, {&skeleton});
        for (UnitType* type : {full, torso, head}) {
            type->data.fall = false;
        }
        skeleton.fullUnit = full;
        skeleton.torsoUnit = torso;
        skeleton.headUnit = head;
        skeleton.nofTorsoAttacks = 2;
        battle.Start();
    }

    BehaviorBattle battle;
    SkeletonBehaviorDefinition skeleton;
    UnitType* full = nullptr;
    UnitType* torso = nullptr;
    UnitType* head = nullptr;
};

TEST_F(SkeletonTest, ABrokenBodyBecomesItsTorsoOnTheSameCell) {
    Board& board = battle.GetBoard(Side::Enemy);
    Unit& unit = battle.Spawn(Side::Enemy, {2, 1}, *full, UnitForm::Column);

    const AttackResult result = battle.Hit(unit, 10);

    EXPECT_EQ(result.damage, 0) << "the broken body goes on to the default damage, which it shrugs off";
    // The hit only schedules the change; the full body stays on the cell until the next tick.
    EXPECT_EQ(board.GetUnit(2, 1)->type, full);
    battle.Tick();
    Unit* next = board.GetUnit(2, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type, torso);
    EXPECT_EQ(next->GetAttackDelay(), 1);
    // The state comes from the type on which the behavior now sits: the torso has its own
    // behavior, already in the torso state.
    EXPECT_EQ(next->GetBehavior<SkeletonBehavior>()->GetState(), SkeletonBehavior::State::STATE_TORSO);

    next->SendEvent("");
    // Breaking the torso follows the same path, a hit and then one tick, and leaves the head.
    battle.Hit(*next, 10);
    battle.Tick();
    EXPECT_EQ(board.GetUnit(2, 1)->type, head);
}

TEST_F(SkeletonTest, AHeadDiesAndAResurrectionBringsAWideBodyBackAsALargeOne) {
    skeleton.resurrectEvent = "rise";
    Board& board = battle.GetBoard(Side::Enemy);
    Unit& skull = battle.Spawn(Side::Enemy, {0, 1}, *head);
    battle.Hit(skull, 10);
    // The head has no smaller stage to turn into, so a hit of the same size kills it.
    EXPECT_TRUE(skull.IsDying());

    // Spawned as a torso of 2x2 cells, to show that the resurrection changes the type but keeps
    // the form.
    Unit& wide = battle.Spawn(Side::Enemy, {2, 1}, *torso, UnitForm::Large2x2);
    wide.SendEvent("rise");
    battle.Tick();
    Unit* risen = board.GetUnit(2, 1);
    ASSERT_NE(risen, nullptr);
    EXPECT_EQ(risen->type, full);
    EXPECT_EQ(risen->RequireState().form, UnitForm::Large2x2);
}

TEST(TransformBehaviors, ASleeperWakesOnceAtTheEndOfTheTurnItWasHit) {
    BehaviorBattle battle;
    SleeperBehaviorDefinition sleeper;
    sleeper.onDamageEvent = "hit";
    sleeper.sleepAfterAttack = true;
    UnitType& type = battle.AddType("sleeper", UnitElement::GREEN, {&sleeper});
    type.data.fall = false;
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {1, 1}, type, UnitForm::Column);
    SleeperBehavior& behavior = *unit.GetBehavior<SleeperBehavior>();
    // It was spawned as a column, but the behavior puts it to sleep at once, with a wall's form
    // and a strength of 2.
    EXPECT_TRUE(unit.IsWall()) << "asleep, it is a wall";
    EXPECT_EQ(unit.GetStrength(), 2);

    // Sent twice on purpose: the second hit in a turn must neither wake it early nor cancel the
    // waking.
    unit.SendEvent("hit");
    unit.SendEvent("hit");
    EXPECT_TRUE(behavior.IsSleeping());
    // Waking waits for the end step, which gives back the column form and the full strength of a
    // column in place of the 2.
    battle.GetBoard(Side::Enemy).StepEndTurn();

    EXPECT_FALSE(behavior.IsSleeping());
    EXPECT_EQ(unit.RequireState().form, UnitForm::Column);
    EXPECT_FALSE(unit.IsWall());
    EXPECT_EQ(unit.GetStrength(), TinyBattle::kColumnStrength);
}

}  // namespace
}  // namespace grix
