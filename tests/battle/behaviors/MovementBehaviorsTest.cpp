/*
 * Checks how movers and the sacrificer choose their next cell, travel to it and leave the board
 * consistent. `MoveBehavior` picks its target ahead of the jump, so tests read `GetNextTeleport`
 * first, play an enemy turn with enough ticks, then compare the position. `MovementTest` offers
 * these steps on a board with one mover, while `SacrificerTest` puts a move and a sacrifice
 * behavior on the same unit and counts sacrifice events. The last test runs both behaviors through
 * the full turn flow of the commander, where their order on the unit could matter.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/SacrificerBehavior.h"
#include "battle/behaviors/movement/MoveBehavior.h"
#include "battle/behaviors/movement/MoveBehavior2.h"
#include "battle/board/Board.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "support/TestLog.h"
#include "support/logic/BehaviorBattle.h"

namespace grix {
namespace {

using Cells = std::vector<Vector2i>;

// Holds one battle per test and the steps to place a mover and play enemy turns. `PlaceMover`
// starts the battle, so further types are best added before it and further units are spawned after
// it.
class MovementTest : public testing::Test {
protected:
    /// A mover that stays where it is put, at `cell` of the enemy board.
    Unit& PlaceMover(const UnitBehaviorDefinition& definition, Vector2i cell, int sizeX = 5, int sizeY = 5) {
        UnitType& type = battle.AddType("mover", UnitElement::RED, {&definition});
        type.data.fall = false;
        battle.Start(sizeX, sizeY);
        return battle.Spawn(Side::Enemy, cell, type);
    }

    /// One turn of the enemy, and the ticks until every move is over.
    void PlayTurn() {
        battle.StartTurn(Side::Enemy);
        battle.EndTurn(Side::Enemy);
        battle.Tick(60);
    }

    // Plays `turns` enemy turns and returns the cell on which the unit stands after each one; the
    // starting cell isn't included.
    Cells Walk(const Unit& unit, int turns) {
        Cells cells;
        for (int turn = 0; turn < turns; ++turn) {
            PlayTurn();
            cells.push_back(unit.GetPosition());
        }
        return cells;
    }

    BehaviorBattle battle;
};

TEST_F(MovementTest, AMoverFollowsItsPatternOneStepAheadOfItsMarker) {
    MoveBehaviorDefinition move;
    // 6 steps one column right and 4 one column left. From x = 1 the pattern gives 2, 3, 2, 1, and
    // the fifth turn starts it over with 2.
    move.moves = {6, 6, 4, 4};
    Unit& unit = PlaceMover(move, {1, 2});
    MoveBehavior& behavior = *unit.GetBehavior<MoveBehavior>();
    // The target is already known after the spawn, before a turn has been played.
    EXPECT_EQ(behavior.GetNextTeleport(), Vector2i(2, 2));

    EXPECT_EQ(Walk(unit, 5), (Cells{{2, 2}, {3, 2}, {2, 2}, {1, 2}, {2, 2}}));
    // After five turns the second 6 is next, so the marker stands at x = 3 while the unit is still
    // at x = 2. The board lists that one target only, which shows that the targets of earlier
    // jumps were removed.
    EXPECT_EQ(unit.customData.points.at("movebehavior_next_move"), Vector2i(3, 2));
    EXPECT_EQ(battle.GetBoard(Side::Enemy).customData.pointLists.at("MoveBehaviorActiveTargets"), (Cells{{3, 2}}));
}

TEST_F(MovementTest, AMoverJumpsOnEveryIntervalthAttemptAndDrawsNothingWithoutRandomness) {
    const struct {
        std::string name;
        int moveInterval;
        bool placementIntervalZero;
        Cells walk;
    } cases[] = {
        {"every third attempt", 3, false, {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {3, 0}}},
        {"the placement's 0 is every attempt", 3, true, {{2, 0}, {3, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 0}}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh battle with its own type and turn count, so the fixture's battle
        // isn't used here.
        BehaviorBattle local;
        MoveBehaviorDefinition move;
        move.moves = {6};
        move.moveInterval = c.moveInterval;
        UnitType& type = local.AddType("mover", UnitElement::RED, {&move});
        type.data.fall = false;
        local.Start();
        WaveItemInstanceData placement;
        // Without this entry the placement is still passed but says nothing of the interval, and
        // the definition's value holds.
        if (c.placementIntervalZero) {
            placement.AddInt("Move Interval", 0);
        }
        Unit& unit = local.Spawn(Side::Enemy, {1, 0}, type, UnitForm::Base, &placement);
        // Counted after the spawn, so that only random draws made during the six turns would show.
        // A fixed pattern must make none, or it would shift the random sequence for whatever draws
        // next.
        const int draws = local.Draws();

        Cells walk;
        for (int turn = 0; turn < 6; ++turn) {
            local.StartTurn(Side::Enemy);
            local.EndTurn(Side::Enemy);
            local.Tick(60);
            walk.push_back(unit.GetPosition());
        }
        EXPECT_EQ(walk, c.walk);
        EXPECT_EQ(local.Draws(), draws);
    }
}

TEST_F(MovementTest, AMoverThatIsPausedOrStunnedWaits) {
    MoveBehaviorDefinition move;
    move.moves = {6};
    move.pauseEvent = "hold";
    move.unPauseEvent = "go";
    Unit& unit = PlaceMover(move, {0, 1});

    // Pausing works through unit events: "hold" sets a flag in the unit's custom data and the next
    // turn passes without a step. After "go" the pattern resumes with the step that was held back.
    unit.SendEvent("hold");
    PlayTurn();
    EXPECT_EQ(unit.GetPosition(), Vector2i(0, 1));
    EXPECT_TRUE(unit.customData.bools.at("movebehavior_paused"));

    unit.SendEvent("go");
    PlayTurn();
    EXPECT_EQ(unit.GetPosition(), Vector2i(1, 1));
}

TEST_F(MovementTest, CarriedUnitsThatHaveNoRoomStayOrLeave) {
    UnitType& rock = battle.AddType("rock", UnitElement::NONE);
    rock.data.fall = false;
    MoveBehaviorDefinition move;
    move.moves = {6};
    // Units of this type are shifted by the same step as the mover.
    move.extraUnitsToMove = &rock;
    Unit& unit = PlaceMover(move, {2, 1});
    Board& board = battle.GetBoard(Side::Enemy);
    // The three rocks cover the three outcomes of a step to the right: {0, 2} has a free
    // neighbour, {4, 2} would leave the grid, and {3, 1} stands on the mover's target with its own
    // way barred by the unit at {4, 1}.
    Unit& carried = battle.Spawn(Side::Enemy, {0, 2}, rock);
    Unit& blocked = battle.Spawn(Side::Enemy, {4, 2}, rock);
    Unit& underfoot = battle.Spawn(Side::Enemy, {3, 1}, rock);
    // The id is kept because the object may serve another unit by the time of the check. The rock
    // counts as gone if it is inactive or carries a new id.
    const int underfootId = underfoot.id;
    // Not of the carried type, so it holds its cell and blocks the rock beside it.
    Unit& wall = battle.Spawn(Side::Enemy, {4, 1}, *battle.tiny.UnitFor('g'));

    PlayTurn();

    EXPECT_EQ(unit.GetPosition(), Vector2i(3, 1));
    EXPECT_EQ(board.GetUnit(1, 2), &carried) << "carried along";
    EXPECT_EQ(board.GetUnit(4, 2), &blocked) << "no room beyond the grid: back on its own cell";
    EXPECT_EQ(board.GetUnit(3, 1), &unit);
    EXPECT_EQ(board.GetUnit(4, 1), &wall);
    EXPECT_TRUE(!underfoot.active || underfoot.id != underfootId) << "both its cells are taken: it leaves the board";
    EXPECT_EQ(board.unitGrid.GetAllUnits().size(), 5u);
}

TEST_F(MovementTest, APatrollerTurnsAtTheEdgesOfItsRow) {
    MoveBehavior2Definition patrol;
    // From x = 3 the patrol reaches the last column, turns, crosses to column 0 and turns again.
    // An edge cell is visited once per pass, with no turn lost on turning.
    patrol.fixedMoveStepX = 1;
    Unit& unit = PlaceMover(patrol, {3, 1});

    const Cells walk = Walk(unit, 7);

    Cells expected;
    for (const int x : {4, 3, 2, 1, 0, 1, 2}) {
        expected.emplace_back(x, 1);
    }
    EXPECT_EQ(walk, expected);
}

// On a 3x3 board both movers stand one cell from {1, 1}, so their choices can collide. No turn is
// played: the targets are picked by the time the spawns are done, and the second mover has to
// respect the first one's.
TEST_F(MovementTest, ARandomMoverKeepsOffOccupiedCellsAndOtherMoversTargets) {
    MoveBehaviorDefinition move;
    move.random = true;
    move.randomMoveDistance = 1;
    UnitType& type = battle.AddType("mover", UnitElement::RED, {&move});
    type.data.fall = false;
    battle.Start(3, 3);
    Unit& first = battle.Spawn(Side::Enemy, {0, 1}, type);
    Unit& second = battle.Spawn(Side::Enemy, {2, 1}, type);

    const Vector2i firstTarget = first.GetBehavior<MoveBehavior>()->GetNextTeleport();
    const Vector2i secondTarget = second.GetBehavior<MoveBehavior>()->GetNextTeleport();
    EXPECT_NE(firstTarget, secondTarget);
    for (const Vector2i target : {firstTarget, secondTarget}) {
        EXPECT_EQ(battle.GetBoard(Side::Enemy).GetUnit(target), nullptr);
    }
}

/// Whether each unit on the board is listed and holds every cell of its footprint, and no other cell.
bool GridIsWhole(const Board& board) {
    // Counts the cells that listed units claim by position and size. A claimed cell that holds
    // another unit, or none, ends the check at once.
    int held = 0;
    for (const Unit* unit : board.unitGrid.GetAllUnits()) {
        const Vector2i at = unit->GetPosition();
        for (int x = at.x; x < at.x + unit->size().x; ++x) {
            for (int y = at.y; y < at.y + unit->size().y; ++y) {
                if (board.GetUnit({x, y}) != unit) {
                    return false;
                }
                ++held;
            }
        }
    }
    // Counts the filled cells without looking at the list. The loop above has proved the claimed
    // cells to be filled, so equal counts mean that no cell is held by an unlisted unit or outside
    // a footprint. With a 3x2 and a 2x2 unit both counts are 10; if the 2x2 one fell off the list
    // but kept its cells, they would be 6 and 10.
    int occupied = 0;
    for (int x = 0; x < board.size().x; ++x) {
        for (int y = 0; y < board.size().y; ++y) {
            occupied += board.GetUnit({x, y}) != nullptr ? 1 : 0;
        }
    }
    return held == occupied;
}

TEST_F(MovementTest, ALargeRandomMoverLandsWhollyOnTheBoardClearOfTheOthersAndOfItsOwnCells) {
    // A mini boss of 2x2 that jumps anywhere, beside a 3x2 boss and a creature, as on the third world's boss board.
    MoveBehaviorDefinition move;
    // No distance is set, so the jump isn't tied to the neighbouring cells.
    move.random = true;
    UnitType& mover = battle.AddType("mover", UnitElement::RED, {&move});
    mover.data.fall = false;
    mover.data.size = {2, 2};
    UnitType& boss = battle.AddType("boss", UnitElement::NONE);
    boss.data.fall = false;
    boss.data.size = {3, 2};
    battle.Start(7, 5);
    Board& board = battle.GetBoard(Side::Enemy);
    const Unit& king = battle.Spawn(Side::Enemy, {2, 0}, boss);
    Unit& guard = battle.Spawn(Side::Enemy, {0, 2}, mover);
    // The setup has to be whole before the first jump, or a later failure couldn't be blamed on
    // the move.
    ASSERT_TRUE(GridIsWhole(board));

    // A footprint runs from its anchor up to, but not including, anchor plus size: {0, 2} with
    // size 2x2 covers columns 0 and 1 and rows 2 and 3.
    const auto covers = [](Vector2i anchor, Vector2i size, Vector2i cell) {
        return cell.x >= anchor.x && cell.x < anchor.x + size.x && cell.y >= anchor.y && cell.y < anchor.y + size.y;
    };
    // The target is random, so many jumps are tried; the trace names the turn that failed.
    for (int turn = 0; turn < 30; ++turn) {
        SCOPED_TRACE(turn);
        const Vector2i from = guard.GetPosition();
        // Read before the turn, because the jump replaces it with the target after it.
        const Vector2i target = guard.GetBehavior<MoveBehavior>()->GetNextTeleport();
        ASSERT_NE(target, from);
        // The anchor alone could be on the board while the footprint hangs over. On 7x5 cells a
        // 2x2 unit may be anchored at column 5 and row 3 at most.
        EXPECT_LE(target.x + 2, board.size().x);
        EXPECT_LE(target.y + 2, board.size().y);
        for (int x = 0; x < board.size().x; ++x) {
            for (int y = 0; y < board.size().y; ++y) {
                if (covers(target, {2, 2}, {x, y})) {
                    const Unit* standing = board.GetUnit({x, y});
                    // The mover hasn't left yet, so its own cells count as occupied too. A jump by
                    // one column would overlap them and is therefore ruled out.
                    EXPECT_TRUE(standing == nullptr)
                        << "the jump to " << target.x << "," << target.y << " covers " << x << "," << y;
                }
            }
        }
        PlayTurn();
        EXPECT_EQ(guard.GetPosition(), target);
        EXPECT_EQ(king.GetPosition(), Vector2i(2, 0));
        // Stops at the first broken grid, since later turns would only report the same damage
        // again.
        ASSERT_TRUE(GridIsWhole(board)) << "no unit is struck off the board's list by the jump";
    }
}

// Places an immortal sacrificer that also moves at {2, 4} of the enemy board and counts the
// sacrifices announced. The definitions are members because the type is given their addresses and
// the tests play on after the constructor has returned.
class SacrificerTest : public testing::Test {
protected:
    SacrificerTest() {
        // An interval of 1 makes the unit ready to attack on the first enemy turn.
        sacrificer.sacrificeInterval = 1;
        sacrificer.baselineDamageSkill = &battle.tiny.strike;
        sacrificer.sacrificeSkill = &battle.tiny.strike;
        UnitType& type = battle.AddType("sacrificer", UnitElement::NONE, {&move, &sacrificer});
        type.data.fall = false;
        type.data.immortal = true;
        battle.Start();
        unit = &battle.Spawn(Side::Enemy, {2, 4}, type);
        behavior = unit->GetBehavior<SacrificerBehavior>();
        battle.logic->gameEvents.onSacrifice.Subscribe(&log, [this](std::vector<Unit*>&) { ++sacrifices; });
    }

    BehaviorBattle battle;
    MoveBehaviorDefinition move;
    SacrificerBehaviorDefinition sacrificer;
    Unit* unit = nullptr;
    SacrificerBehavior* behavior = nullptr;
    // Owner of the event subscriptions, both the one made here and those a test adds.
    Tracked log;
    int sacrifices = 0;
};

TEST_F(SacrificerTest, WalksTheWholeRowFromWhereItStands) {
    const Vector2i next = unit->GetBehavior<MoveBehavior>()->GetNextTeleport();
    EXPECT_EQ(next.y, 4);
    // Either neighbour, column 1 or 3, is accepted: the definition sets no moves, and the test
    // leaves the first direction open.
    EXPECT_EQ(std::abs(next.x - 2), 1);
}

TEST_F(SacrificerTest, HitsTheBackLineWhenThereIsNothingToSacrifice) {
    battle.StartTurn(Side::Enemy);
    ASSERT_TRUE(behavior->IsAboutToAttack());
    // The step is run directly and no ticks follow, so the skill cast at the back line is still
    // active when it is checked. The board holds no other unit, hence no sacrifice.
    battle.GetBoard(Side::Enemy).StepEndTurn();

    EXPECT_EQ(sacrifices, 0);
    EXPECT_FALSE(behavior->isSacrificing);
    EXPECT_NE(unit->GetActiveSkill(), nullptr);
}

TEST_F(SacrificerTest, BeatenToNothingItIsStunnedAndComesBackAtItsBaseHealth) {
    // 40 differs from the strength of 5 set next, so the check shows that the recovery reads this
    // entry and not the strength before the hit. The hit of 9 exceeds those 5, yet the unit
    // doesn't die.
    unit->customData.ints["baseHealth"] = 40;
    unit->SetStrength(5);

    battle.Hit(*unit, 9);

    EXPECT_FALSE(unit->IsDying());
    EXPECT_EQ(unit->GetStrength(), 40);
    EXPECT_TRUE(unit->IsEthereal());
    EXPECT_FALSE(unit->IsStable()) << "it holds its own turn for a moment";
    // The untouchable state lasts until the next enemy turn starts.
    battle.StartTurn(Side::Enemy);
    EXPECT_FALSE(unit->IsEthereal());
}

TEST_F(SacrificerTest, TakesTheNamedCreaturesOneElementAtATime) {
    const UnitTypeConfig* green = battle.tiny.content.GetUnit("green_imp");
    const UnitTypeConfig* red = battle.tiny.content.GetUnit("red_imp");
    std::vector<std::string> sacrificed;
    battle.logic->gameEvents.onUnitTypeToBeSacrificed.Subscribe(
        &log, [&](const UnitTypeConfig& creature) { sacrificed.push_back(creature.id); });
    behavior->SetUnitsToSacrifice({green, red});

    behavior->SacrificeForPlayerRevival({});
    // The sacrifice is spread over ticks, so the test waits for the flag to drop before it reads
    // the results.
    ASSERT_TRUE(TickUntil(*battle.logic, [&] { return !behavior->isSacrificing; }));

    // The creatures are announced in the order in which they were set. The attacking element stays
    // that of the last one, and the list has been used up.
    EXPECT_EQ(sacrificed, (std::vector<std::string>{"green_imp", "red_imp"}));
    EXPECT_EQ(behavior->GetAttackingElement(), UnitElement::RED);
    EXPECT_TRUE(behavior->GetUnitsToSacrifice().empty());
}

// The patrol jumps in the end-of-turn step, the same step in which the sacrificer casts: the jump must still end on
// its cell, whichever of the two goes first, or the board never settles.
TEST(SacrificerPatrolTest, WalksItsRowTurnAfterTurnWhileItAttacks) {
    // Both orders are built, since behaviors that share a step might get in each other's way in
    // one order only.
    for (const bool moveFirst : {true, false}) {
        SCOPED_TRACE(moveFirst ? "move first" : "sacrificer first");
        BehaviorBattle battle;
        MoveBehaviorDefinition move;
        SacrificerBehaviorDefinition sacrificer;
        sacrificer.sacrificeInterval = 2;
        sacrificer.baselineDamageSkill = &battle.tiny.strike;
        const std::vector<const UnitBehaviorDefinition*> behaviors =
            moveFirst ? std::vector<const UnitBehaviorDefinition*>{&move, &sacrificer}
                      : std::vector<const UnitBehaviorDefinition*>{&sacrificer, &move};
        UnitType& type = battle.AddType("sacrificer", UnitElement::NONE, behaviors);
        type.data.fall = false;
        type.data.immortal = true;
        battle.Start(5, 5);
        Unit& unit = battle.Spawn(Side::Enemy, {2, 3}, type, UnitForm::Column);
        // Taken before the first turn, so the final comparison covers the damage of the whole run.
        const int startHp = battle.GetBoard(Side::Player).GetHp();

        std::vector<int> columns;
        for (int turn = 0; turn < 4; ++turn) {
            // Waiting for the player's input proves that the enemy's jump and skill have ended. A
            // board that never settles fails here and ends the test instead of hanging it.
            ASSERT_TRUE(TickUntilInput(*battle.logic, Side::Player)) << "the board never settles after turn " << turn;
            columns.push_back(unit.GetPosition().x);
            EXPECT_EQ(unit.GetPosition().y, 3);
            EXPECT_EQ(unit.state, Unit::State::Still);
            EXPECT_EQ(unit.GetActiveSkill(), nullptr);
            // Goes through the commander, so the enemy's turn runs in the real flow and not by the
            // direct calls that the other tests use.
            battle.commander->EndTurn(Side::Player);
        }
        // A last wait lets the fourth enemy turn finish and gives a fifth sample, so that four
        // steps can be compared.
        ASSERT_TRUE(TickUntilInput(*battle.logic, Side::Player));
        columns.push_back(unit.GetPosition().x);

        EXPECT_LT(battle.GetBoard(Side::Player).GetHp(), startHp) << "it hit the back line on its way";
        for (size_t turn = 1; turn < columns.size(); ++turn) {
            // Exactly one column per turn: 2, 3, 4, 3, 2 passes, while a pause on 4 or a jump of
            // two columns fails.
            EXPECT_EQ(std::abs(columns[turn] - columns[turn - 1]), 1) << "turn " << turn;
            EXPECT_GE(columns[turn], 0);
            EXPECT_LE(columns[turn], 4);
        }
    }
}

}  // namespace
}  // namespace grix
