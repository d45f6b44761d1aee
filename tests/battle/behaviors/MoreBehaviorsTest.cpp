/*
 * Drives the behaviors of one enemy unit through a `BehaviorBattle` and checks what they leave
 * behind: a battle result, arrow events, skills, reserved cells or a spawn position. A test fills
 * a behavior definition, registers it with a unit type, starts the battle and spawns the unit, in
 * that order; `Place` bundles these steps where the default board will do. The test then plays
 * turns, sends events or hits the unit, and reads the outcome from the unit, its board or an event
 * handler. Handlers are subscribed before the trigger, because they record only what fires after
 * that.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/attacks/AlternateAttackBehavior.h"
#include "battle/behaviors/attacks/BehindBaselineBehavior.h"
#include "battle/behaviors/attacks/LineBlasterBehavior.h"
#include "battle/behaviors/events/CompleteLevelBehavior.h"
#include "battle/behaviors/events/HUDItemBehavior.h"
#include "battle/behaviors/movement/MoveBehavior.h"
#include "battle/behaviors/transform/ClonerBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "support/logic/BehaviorBattle.h"

namespace grix {
namespace {

// Registers a type named "special" with the given behaviors, starts the battle and spawns one
// enemy unit of it. Only pointers to the definitions are passed on, so the caller keeps them as
// locals. Because it also calls `Start`, a test that needs its own board size does these steps by
// hand.
Unit& Place(BehaviorBattle& battle, std::vector<const UnitBehaviorDefinition*> behaviors,
            UnitForm form = UnitForm::Base, Vector2i cell = {1, 1}, const WaveItemInstanceData* placement = nullptr) {
    UnitType& type = battle.AddType("special", UnitElement::RED, std::move(behaviors));
    // Falling is switched off so that the unit stays on `cell`.
    type.data.fall = false;
    battle.Start();
    return battle.Spawn(Side::Enemy, cell, type, form, placement);
}

TEST(MoreBehaviors, KillingTheLevelsTargetWinsTheBattle) {
    BehaviorBattle battle;
    CompleteLevelBehaviorDefinition complete;
    Unit& unit = Place(battle, {&complete});
    // Empty until the event fires, so a battle that is never decided fails the comparison with
    // `Victory`.
    std::optional<ResultType> result;
    Tracked owner;
    battle.logic->gameEvents.onGameResultDecided2.Subscribe(&owner,
                                                            [&](ResultType type, ResultReason) { result = type; });

    battle.Hit(unit, 5);

    EXPECT_EQ(result, ResultType::Victory);
    EXPECT_FALSE(battle.logic->gameStats.cheater);
}

TEST(MoreBehaviors, TheHudShowsTheArrowOfTheNextMove) {
    BehaviorBattle battle;
    MoveBehaviorDefinition move;
    move.moves = {6};
    HUDItemBehaviorDefinition hud;
    hud.showArrowEvent = "show";
    hud.useLeftArrow = true;
    hud.useRightArrow = true;
    Unit& unit = Place(battle, {&move, &hud});
    std::vector<std::pair<Direction, bool>> arrows;
    Tracked owner;
    // The event belongs to `ViewEvents` and not to this battle, so the subscription hangs on the
    // local `owner`.
    ViewEvents::onSetMoveArrowEnabled.Subscribe(&owner, [&](Direction direction, bool enabled, Node*, Vector2, float) {
        arrows.emplace_back(direction, enabled);
    });

    unit.SendEvent("show");

    // The order counts too: the lit arrow comes first and the other three are reported as off. The
    // pattern's 6 is a step to the right, hence `Right`.
    EXPECT_EQ(
        arrows,
        (std::vector<std::pair<Direction, bool>>{
            {Direction::Right, true}, {Direction::Left, false}, {Direction::Down, false}, {Direction::Up, false}}));
}

TEST(MoreBehaviors, ALineBlasterFiresAlongEachLitArrowWhenItDies) {
    BehaviorBattle battle;
    LineBlasterBehaviorDefinition blaster;
    blaster.forwardArrow = true;
    blaster.leftArrow = true;
    blaster.backArrow = true;
    blaster.rightArrow = true;
    blaster.skill = &battle.tiny.strike;
    Unit& unit = Place(battle, {&blaster});
    std::vector<BoardDirection> directions;
    Tracked owner;
    // The direction is copied out as the skill is created, so the test needs no skill to stay
    // alive after the hit.
    battle.logic->skillHelper->onSkillCreated.Subscribe(
        &owner, [&](Skill& skill, Side) { directions.push_back(skill.properties.direction); });

    battle.Hit(unit, 5);

    // Comparing whole vectors pins the firing order and also fails on a missing or doubled shot.
    EXPECT_EQ(directions, (std::vector<BoardDirection>{BoardDirection::Forward, BoardDirection::Left,
                                                       BoardDirection::Back, BoardDirection::Right}));
}

TEST(MoreBehaviors, ALineBlasterTurnsItsArrowsByItsPattern) {
    BehaviorBattle battle;
    LineBlasterBehaviorDefinition blaster;
    blaster.forwardArrow = true;
    WaveItemInstanceData placement;
    placement.AddInt("Start Direction", 2);
    placement.AddInt("Move_0", 8);
    placement.AddInt("Move_1", 6);
    Unit& unit = Place(battle, {&blaster}, UnitForm::Base, {1, 1}, &placement);
    const LineBlasterBehavior& behavior = *unit.GetBehavior<LineBlasterBehavior>();
    EXPECT_EQ(behavior.GetDirection(), BoardDirection::Forward);

    // This turn end without a turn start stands for the turn in which the unit arrived, and the
    // pattern must not advance on it. The first full turn after it makes the first step, from
    // Forward to Left.
    battle.EndTurn(Side::Enemy);
    EXPECT_EQ(behavior.GetDirection(), BoardDirection::Forward) << "not in the turn it came";
    battle.StartTurn(Side::Enemy);
    battle.EndTurn(Side::Enemy);

    EXPECT_EQ(behavior.GetDirection(), BoardDirection::Left);
    // The unit's own attack direction has to follow the behavior, or its attack would leave along
    // the old arrow.
    EXPECT_EQ(unit.GetAttackDirection(), BoardDirection::Left);
    EXPECT_EQ(behavior.GetCurrentArrows(), (LineBlasterBehavior::Arrows{false, false, false, true}));
}

TEST(MoreBehaviors, AnAlternatingAttackerSpendsAtLeastOneTurnInEachState) {
    BehaviorBattle battle;
    // A copy of the normal skill under another id, so that the last check can tell which of the
    // two the unit holds.
    SkillDefinition special = battle.tiny.strike;
    special.id = "special";
    AlternateAttackBehaviorDefinition alternate;
    alternate.normalAttack = &battle.tiny.strike;
    alternate.alternativeAttack = &special;
    // Zero turns still give one turn in the normal state; the 2 below is taken as it stands.
    alternate.normalAttackTurns = 0;
    alternate.specialAttackTurns = 2;
    Unit& unit = Place(battle, {&alternate}, UnitForm::Column);
    const auto& behavior = *unit.GetBehavior<AlternateAttackBehavior>();

    std::string states;
    battle.EndTurn(Side::Enemy);
    for (int turn = 0; turn < 4; ++turn) {
        // The state is sampled before each turn and once more after the loop, five letters for
        // four turns. They read N, then A and A for the two special turns, N for the single normal
        // turn, and A again.
        states += behavior.GetState() == AlternateAttackBehavior::State::STATE_NORMAL_ATTACK ? 'N' : 'A';
        battle.StartTurn(Side::Enemy);
        battle.EndTurn(Side::Enemy);
    }
    states += behavior.GetState() == AlternateAttackBehavior::State::STATE_NORMAL_ATTACK ? 'N' : 'A';

    EXPECT_EQ(states, "NAANA") << "the turn it came counts for nothing";
    EXPECT_EQ(unit.GetSkills(AttackTrigger::AfterAttackDelay).front()->id, "special");
}

TEST(MoreBehaviors, AClonerSpawnsItsCopyOnTheCellThatItShowed) {
    BehaviorBattle battle;
    ClonerBehaviorDefinition cloner;
    UnitType& type = battle.AddType("cloner", UnitElement::RED, {&cloner});
    type.data.fall = false;
    // Set after `AddType` because the cloner copies its own type, which doesn't exist earlier. The
    // type was given the definition's address, so the late change still reaches it.
    cloner.attackUnit = &type;
    battle.Start(3, 2);
    Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type, UnitForm::Column);
    // Set by hand so that the copy's strength can be matched with that of its original.
    unit.SetStrength(8);
    Board& board = battle.GetBoard(Side::Enemy);

    battle.StartTurn(Side::Enemy);
    // Taken by value: the board's own list is empty once the copy has spawned, and the reserved
    // cell is still needed to look the copy up.
    const CellList reserved = board.customData.pointLists.at("PointsAboutToBeOccupied");
    ASSERT_EQ(reserved.size(), 1u);
    ASSERT_TRUE(unit.TryAttack(AttackTrigger::AfterAttackDelay));
    board.StepEndTurn();

    const Unit* copy = board.GetUnit(reserved.front());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type, &type);
    EXPECT_EQ(copy->GetStrength(), 8);
    // The list keeps its key and only loses its cells; `at` would throw if the key were gone.
    EXPECT_TRUE(board.customData.pointLists.at("PointsAboutToBeOccupied").empty());
}

TEST(MoreBehaviors, AUnitCanStartBehindItsBackLine) {
    BehaviorBattle battle;
    BehindBaselineBehaviorDefinition behind;
    UnitType& type = battle.AddType("lurker", UnitElement::RED, {&behind});
    type.data.fall = false;
    battle.Start();

    // Row 1 is asked for, but the behavior overrides it: the column 2 is kept and the unit ends up
    // in row 5.
    Unit& unit = *battle.GetBoard(Side::Enemy).SpawnUnit({2, 1}, type, UnitForm::Base);

    EXPECT_EQ(unit.GetPosition(), Vector2i(2, 5));
}

}  // namespace
}  // namespace grix
