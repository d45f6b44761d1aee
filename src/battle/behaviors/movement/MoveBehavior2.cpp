/*
 * Moves a unit in a sideways patrol or by random jumps, planning one target at a time.
 * `GenerateTeleportPos` picks the target, a turn step or a finished attack leads to `TryMove`, and
 * `FixedUpdate` plans again when the jump has ended. `movingLeft` carries the direction from one
 * plan to the next, and a random pick sets it too. With `swapUnitInTheWay` the unit trades places
 * with the one on its target.
 */
#include "battle/behaviors/movement/MoveBehavior2.h"

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

// `randomFirstMoveOnly` switches `random` on for the first plan even if the definition's own
// `random` is off; `GenerateTeleportPos` switches it off again.
MoveBehavior2::MoveBehavior2(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      myBoard(unit.board),
      moveInterval(definition.moveInterval < 2 ? 1 : definition.moveInterval),
      useRandomConstraints(definition.useRandomConstraints),
      moveUnitSize(definition.moveUnitSize),
      random(definition.random || definition.randomFirstMoveOnly),
      activeTargets(MoveRules::GetActiveTargets(unit.board)),
      marker(unit, activeTargets) {}

void MoveBehavior2::GenerateTeleportPos() {
    const Vector2i current = parentUnit.GetPosition();
    // Starting from the unit's own cell lets the loop below run its first draw.
    nextTeleport = current;
    if (random) {
        const RandomMoveSettings settings = {.fixedMoveStepX = definition.fixedMoveStepX,
                                             .fixedMoveStepY = definition.fixedMoveStepY,
                                             .randomMoveDistance = definition.randomMoveDistance,
                                             .useRandomConstraints = useRandomConstraints,
                                             .randomMinX = definition.randomMinX,
                                             .randomMaxX = definition.randomMaxX,
                                             .randomMinY = definition.randomMinY,
                                             .randomMaxY = definition.randomMaxY,
                                             .canMoveOnExtraRow = definition.canMoveOnExtraRow,
                                             .avoidUnits = definition.avoidUnits,
                                             .stayOnY = definition.stayOnY};
        constexpr int kMaxDraws = 3;
        for (int draws = 0; nextTeleport == current && draws < kMaxDraws; ++draws) {
            nextTeleport = MoveRules::ConstrainToBounds(
                myBoard, MoveRules::GetRandomTeleportPosition(parentUnit, settings, activeTargets), parentUnit.size(),
                definition.canMoveOnExtraRow);
        }
        // Lets a patrol that follows a random jump keep its direction: going from x = 4 to 2 sets
        // it, while a jump to the right or within the column clears it.
        movingLeft = nextTeleport.x < current.x;
    } else {
        nextTeleport = GetPatrolTarget(current);
    }

    if (definition.randomFirstMoveOnly) {
        // Ends the random phase once a target is planned, before that jump is made.
        random = false;
    }
    activeTargets.push_back(nextTeleport);
    MoveRules::RemoveOne(activeTargets, marker.GetPosition());
}

// Turning round costs no turn, because the target is already a step the other way. On 6 columns
// with a step of 2, a unit going right from x = 4 would reach 6, so it turns and aims at 2, then
// 0, then turns again towards 2.
Vector2i MoveBehavior2::GetPatrolTarget(Vector2i current) {
    const int step = definition.fixedMoveStepX;
    // Without a step length the unit has no patrol and keeps aiming at its own cell.
    if (step < 1) {
        return current;
    }

    // The patrol target is not clamped, and counts the unit as one column wide.
    if (movingLeft) {
        if (current.x - step < 0) {
            movingLeft = false;
            return {current.x + step, current.y};
        }
        return {current.x - step, current.y};
    }
    if (current.x + step >= myBoard.size().x) {
        movingLeft = true;
        return {current.x - step, current.y};
    }
    return {current.x + step, current.y};
}

void MoveBehavior2::StepStartTurn() {
    if (!definition.moveInStepEndTurn && definition.autoMove) {
        doMove = true;
        // Gives one tick of delay: the first `FixedUpdate` lowers it to 0 and the second tries the
        // jump.
        moveFrameDelay = 1;
    }
}

void MoveBehavior2::StepEndTurn() {
    if (definition.moveInStepEndTurn && definition.autoMove) {
        TryMove();
    } else if (doMoveInStepEndTurn) {
        TryMove();
        doMoveInStepEndTurn = false;
    }
}

void MoveBehavior2::OnAttackDone(Skill& /*skill*/) {
    if (definition.moveAfterAttack) {
        // A flag and not a count, so several attacks in a turn lead to one attempt.
        doMoveInStepEndTurn = true;
    }
}

void MoveBehavior2::OnSpawnedAndStill() {
    // Planned before the pause is set, so `Pause(false)` later has a target to show.
    GenerateTeleportPos();
    if (definition.pausedFromStart) {
        paused = true;
        marker.Remove(false);
    }
}

void MoveBehavior2::FixedUpdate() {
    if (doMove) {
        if (moveFrameDelay == 0) {
            doMove = false;
            TryMove();
        } else {
            --moveFrameDelay;
        }
    }

    if (!definition.showJumpPoints && marker.IsShowing()) {
        marker.Remove(true);
    }

    if (isMoving) {
        if (parentUnit.state == Unit::State::Moving) {
            return;
        }
        // `GetPosition` is the start of the next plan, so this waits until the unit has left its
        // moving state.
        GenerateTeleportPos();
        isMoving = false;
    }
    UpdateTarget(false);
}

void MoveBehavior2::TryMove() {
    const MoverGate gate = MoveRules::GateOf(definition, paused, random, moveInterval);
    // False means no jump this time. The callback may change `nextTeleport`, which is why it is
    // read again below.
    if (!MoveRules::StartMove(myBoard, parentUnit, nextTeleport, gate, moveTurn, [this] { GenerateTeleportPos(); })) {
        return;
    }

    const Vector2i current = parentUnit.GetPosition();
    if (definition.swapUnitInTheWay) {
        SwapWithUnitInTheWay(current);
    } else {
        myBoard.MoveUnit(current, nextTeleport, false);
    }
}

void MoveBehavior2::SwapWithUnitInTheWay(Vector2i from) {
    Unit* other = myBoard.GetUnit(nextTeleport);
    // The target can be covered by the unit itself, for instance when one 2 cells wide moves by 1.
    // It must not be lifted off the grid as its own obstacle.
    if (other == &parentUnit) {
        other = nullptr;
    }
    if (other != nullptr) {
        // Frees the target before the board is asked to move there. From here on the other unit is
        // off the grid, so it has to be set down again below.
        myBoard.unitGrid.RemoveUnit(other);
    }
    myBoard.MoveUnit(from, nextTeleport, false);
    if (other == nullptr) {
        return;
    }

    // A move that the board refused leaves the other unit on its own cell.
    const bool moved = !myBoard.HasUnitInSlot(from);
    // An empty starting cell is the sign that the jump took place: after one from (3, 1) to (4,
    // 1), the other unit goes to (3, 1).
    myBoard.unitGrid.SetUnit(moved ? from : nextTeleport, other);
}

bool MoveBehavior2::IsStable() {
    if (definition.stableWhenNotMoving) {
        return !doMove && !isMoving;
    }
    return !doMove;
}

void MoveBehavior2::Pause(bool doPause) {
    // Has to change before `UpdateTarget`, which ignores calls while paused.
    paused = doPause;
    if (doPause) {
        marker.Remove(false);
    } else {
        UpdateTarget(true);
    }
}

void MoveBehavior2::UpdateTarget(bool force) {
    if (!paused) {
        marker.Update(nextTeleport, force);
    }
}

void MoveBehavior2::OnDisable() {
    if (marker.IsShowing()) {
        marker.Remove(false);
    }
}

void MoveBehavior2::Destroy() {
    marker.Remove(false);
}

}  // namespace grix
