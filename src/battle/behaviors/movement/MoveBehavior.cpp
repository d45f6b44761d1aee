/*
 * Plans a unit's next jump ahead and carries it out on a later step. The constructor merges the
 * definition with the placement's data and builds the pattern; `GenerateTeleportPos` picks
 * `nextTeleport` and enters it in the target list obtained for the board. Turn steps, attacks and
 * events lead to `TryMove`, which jumps if `MoveRules` agrees. `OnUnitMoved` raises `isMoving`,
 * and `FixedUpdate` plans again once the unit has left its moving state. The pause flag and next
 * target are mirrored in the unit's `customData`, so a change to either must be written there too.
 */
#include "battle/behaviors/movement/MoveBehavior.h"

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

// Placement keys
constexpr const char* kRandomKey = "Random";
constexpr const char* kUseRandomConstraintsKey = "Use Random Constraints";
// The lower-case axis letters are part of the keys, which must match the placement data exactly.
constexpr const char* kRandomMinXKey = "Random Minx";
constexpr const char* kRandomMaxXKey = "Random Maxx";
constexpr const char* kRandomMinYKey = "Random Miny";
constexpr const char* kRandomMaxYKey = "Random Maxy";
constexpr const char* kFixedMoveStepXKey = "Fixed Move Stepx";
constexpr const char* kFixedMoveStepYKey = "Fixed Move Stepy";
constexpr const char* kMoveIntervalKey = "Move Interval";
constexpr const char* kMoveUnitSizeKey = "Move Unit Size";
// `Move Interval` and `Move Unit Size` have a space where this has an underscore, so they are not
// taken for steps of a pattern.
constexpr std::string_view kMovePatternPrefix = "Move_";

// What the unit's view and its other behaviours read
constexpr const char* kPausedKey = "movebehavior_paused";
constexpr const char* kNextMoveKey = "movebehavior_next_move";

/// A digit of the number pad as a step of `step` cells on each axis.
Vector2i DigitToOffset(int digit, Vector2i step) {
    // y shrinks towards the pad's top row: with a step of (2, 1), 9 gives (2, -1) and 1 gives (-2,
    // 1). 5 and numbers off the pad give a zero step, which aims at the unit's own cell.
    switch (digit) {
        case 1:
            return {-step.x, step.y};
        case 2:
            return {0, step.y};
        case 3:
            return {step.x, step.y};
        case 4:
            return {-step.x, 0};
        case 6:
            return {step.x, 0};
        case 7:
            return {-step.x, -step.y};
        case 8:
            return {0, -step.y};
        case 9:
            return {step.x, -step.y};
        default:
            return {0, 0};
    }
}

/// Where a carried unit may stand: on the rows of the grid that its carrier may use, on free and solid cells.
bool Fits(const Board& board, const Unit& unit, Vector2i anchor, bool canMoveOnExtraRow) {
    const int rows = board.size().y + (canMoveOnExtraRow ? 1 : 0);
    const Vector2i footprint = unit.size();
    // Tested before any cell is read, so the loops stay within the permitted rows and columns. A
    // footprint 2 wide at x = 5 on 6 columns would need 7 and is refused.
    if (anchor.x < 0 || anchor.y < 0 || anchor.x + footprint.x > board.size().x || anchor.y + footprint.y > rows) {
        return false;
    }
    for (int x = anchor.x; x < anchor.x + footprint.x; ++x) {
        for (int y = anchor.y; y < anchor.y + footprint.y; ++y) {
            // The unit must be off the grid by now, or its own cells would count as taken;
            // `TryMove` lifts it off first.
            if (board.HasUnitInSlot({x, y}) || board.unitGrid.IsVoid(x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The members start from the definition so that `ReadInstanceData` can override them for this
// placement. That, and the draw for `invertMoves`, must come before `ConvertMoves`, which bakes
// step lengths and mirroring into the pattern. `activeTargets` is declared ahead of `marker`
// because the marker is built with it.
MoveBehavior::MoveBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      myBoard(unit.board),
      instanceDataInts(unit.instanceData.GetInts()),
      instanceDataBools(unit.instanceData.GetBools()),
      moveInterval(definition.moveInterval < 2 ? 1 : definition.moveInterval),
      random(definition.random),
      useRandomConstraints(definition.useRandomConstraints),
      moveUnitSize(definition.moveUnitSize),
      randomMinX(definition.randomMinX),
      randomMaxX(definition.randomMaxX),
      randomMinY(definition.randomMinY),
      randomMaxY(definition.randomMaxY),
      fixedMoveStepX(definition.fixedMoveStepX),
      fixedMoveStepY(definition.fixedMoveStepY),
      activeTargets(MoveRules::GetActiveTargets(unit.board)),
      marker(unit, activeTargets) {
    if (definition.randomlyInvertMoves) {
        invertMoves = unit.GetGameRandom().Next(0, 2) == 0;
    }
    ReadInstanceData();

    // A pattern in the definition beats one in the placement, which is looked at only when the
    // unit does not move at random.
    if (!definition.moves.empty()) {
        ConvertMoves(definition.moves);
    } else if (!random && !instanceDataInts.empty()) {
        std::vector<int> digits;
        // The map's own order becomes the order of the steps; what follows the prefix in a key is
        // not read.
        for (const auto& [key, value] : instanceDataInts) {
            if (key.starts_with(kMovePatternPrefix)) {
                digits.push_back(value);
            }
        }
        if (!digits.empty()) {
            ConvertMoves(digits);
        }
    }

    // Published here so that both keys exist from the start. The target is still (-1, -1) until
    // the first call of `GenerateTeleportPos`.
    unit.customData.bools[kPausedKey] = paused;
    unit.customData.points[kNextMoveKey] = nextTeleport;
}

void MoveBehavior::ReadInstanceData() {
    SetFromInstanceDataIfAvailable(instanceDataBools, kRandomKey, random);
    SetFromInstanceDataIfAvailable(instanceDataBools, kUseRandomConstraintsKey, useRandomConstraints);
    SetFromInstanceDataIfAvailable(instanceDataBools, kMoveUnitSizeKey, moveUnitSize);
    SetFromInstanceDataIfAvailable(instanceDataInts, kRandomMinXKey, randomMinX);
    SetFromInstanceDataIfAvailable(instanceDataInts, kRandomMaxXKey, randomMaxX);
    SetFromInstanceDataIfAvailable(instanceDataInts, kRandomMinYKey, randomMinY);
    SetFromInstanceDataIfAvailable(instanceDataInts, kRandomMaxYKey, randomMaxY);
    SetFromInstanceDataIfAvailable(instanceDataInts, kFixedMoveStepXKey, fixedMoveStepX);
    SetFromInstanceDataIfAvailable(instanceDataInts, kFixedMoveStepYKey, fixedMoveStepY);
    // The placement's interval is taken as it is: 0 jumps on every attempt too.
    SetFromInstanceDataIfAvailable(instanceDataInts, kMoveIntervalKey, moveInterval);
}

// Appends to the pattern, so a caller that wants a new one must clear it first.
void MoveBehavior::ConvertMoves(const std::vector<int>& digits) {
    const Vector2i unitSize = parentUnit.size();
    // Each axis is settled on its own. With no fixed lengths and `moveUnitSize` set, a unit 2 wide
    // and 1 high steps by (2, 1), so digit 6 becomes (2, 0), or (-2, 0) when inverted.
    const Vector2i step(fixedMoveStepX >= 1 ? fixedMoveStepX : (moveUnitSize ? unitSize.x : 1),
                        fixedMoveStepY >= 1 ? fixedMoveStepY : (moveUnitSize ? unitSize.y : 1));
    for (const int digit : digits) {
        const Vector2i offset = DigitToOffset(digit, step);
        movepattern.push_back(invertMoves ? Vector2i(-offset.x, -offset.y) : offset);
    }
}

// An index past the end of a shorter new pattern wraps to 0 in `GenerateTeleportPos`. A random
// mover stores the pattern but does not follow it.
void MoveBehavior::SetMoves(const std::vector<int>& sequence) {
    movepattern.clear();
    ConvertMoves(sequence);
    GenerateTeleportPos();
}

// Mixes members that the placement may have overridden with values read straight from the
// definition, such as `randomMoveDistance`, which no placement key changes here.
RandomMoveSettings MoveBehavior::GetRandomSettings() const {
    return {.fixedMoveStepX = fixedMoveStepX,
            .fixedMoveStepY = fixedMoveStepY,
            .randomMoveDistance = definition.randomMoveDistance,
            .useRandomConstraints = useRandomConstraints,
            .randomMinX = randomMinX,
            .randomMaxX = randomMaxX,
            .randomMinY = randomMinY,
            .randomMaxY = randomMaxY,
            .canMoveOnExtraRow = definition.canMoveOnExtraRow,
            .avoidUnits = definition.avoidUnits};
}

void MoveBehavior::GenerateTeleportPos() {
    const Vector2i current = parentUnit.GetPosition();
    const Vector2i unitSize = parentUnit.size();
    if (random) {
        constexpr int kMaxDraws = 3;
        Vector2i candidate = current;
        // A draw that lands on the unit's own cell, also through being pulled back inside the
        // board, is repeated. After the third such draw the unit's own cell is the target.
        for (int draws = 0; candidate == current && draws < kMaxDraws; ++draws) {
            candidate = MoveRules::ConstrainToBounds(
                myBoard, MoveRules::GetRandomTeleportPosition(parentUnit, GetRandomSettings(), activeTargets), unitSize,
                definition.canMoveOnExtraRow);
        }
        nextTeleport = candidate;
    } else if (!movepattern.empty()) {
        // Checked before use, since `SetMoveIndex` accepts any number and the step below leaves
        // the index one past the end: with 3 steps, 3 becomes 0.
        if (currentMoveIndex >= static_cast<int>(movepattern.size()) || currentMoveIndex < 0) {
            currentMoveIndex = 0;
        }
        nextTeleport =
            MoveRules::ConstrainToBounds(myBoard, current + movepattern[static_cast<size_t>(currentMoveIndex)],
                                         unitSize, definition.canMoveOnExtraRow);
        // Advances with each choice of a target, whether or not the jump is then made.
        ++currentMoveIndex;
    } else {
        nextTeleport = current;
    }

    parentUnit.customData.points[kNextMoveKey] = nextTeleport;
    // The marker has not been moved to the new target yet, so its position is still the earlier
    // entry. Adding before removing keeps one entry when both are the same cell.
    activeTargets.push_back(nextTeleport);
    MoveRules::RemoveOne(activeTargets, marker.GetPosition());
}

void MoveBehavior::StepStartTurn() {
    if (!definition.moveInStepEndTurn && definition.autoMove) {
        doMove = true;
        // `FixedUpdate` uses one tick to bring this to 0 and tries the jump on the next. `doMove`
        // keeps the unit unstable meanwhile.
        moveFrameDelay = 1;
    }
}

// An automatic mover makes one attempt here even if an attack has asked for a move as well; the
// second branch serves the other units.
void MoveBehavior::StepEndTurn() {
    if (definition.moveInStepEndTurn && definition.autoMove) {
        TryMove();
    } else if (doMoveInStepEndTurn) {
        TryMove();
        doMoveInStepEndTurn = false;
    }
}

void MoveBehavior::OnAttackDone(Skill& /*skill*/) {
    if (definition.moveAfterAttack) {
        doMoveInStepEndTurn = true;
    }
}

void MoveBehavior::PostStepEndTurn() {
    if (!parentUnit.SpawnedThisTurn()) {
        parentUnit.SendEvent(definition.updateMoveEvent);
    }
}

// Separate checks let one name do several things: a name shared by `unPauseEvent` and `moveEvent`
// lifts the pause before `TryMove` reads it.
void MoveBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.pauseEvent) {
        Pause(true);
    }
    if (eventName == definition.unPauseEvent) {
        Pause(false);
    }
    if (eventName == definition.moveEvent) {
        TryMove();
    }
}

void MoveBehavior::OnSpawnedAndStill() {
    // Chosen even for a unit that starts paused, so that lifting the pause has a target to show.
    GenerateTeleportPos();
    if (definition.pausedFromStart) {
        Pause(true);
    }
    parentUnit.SendEvent(definition.updateMoveEvent);
}

void MoveBehavior::FixedUpdate() {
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
        // While the jump plays, the marker is left alone and no new target is chosen, as planning
        // starts from the unit's position.
        if (parentUnit.state == Unit::State::Moving) {
            return;
        }
        // Comes before the event, so a listener that reads the next target finds the new one.
        GenerateTeleportPos();
        parentUnit.SendEvent(definition.onMovedEvent);
        isMoving = false;
    }
    UpdateTarget(false);
}

void MoveBehavior::TryMove() {
    const MoverGate gate = MoveRules::GateOf(definition, paused, random, moveInterval);
    // The callback can replace `nextTeleport` during this call, so the offset below must be worked
    // out only afterwards.
    if (!MoveRules::StartMove(myBoard, parentUnit, nextTeleport, gate, moveTurn, [this] { GenerateTeleportPos(); })) {
        return;
    }

    std::vector<std::pair<Unit*, Vector2i>> carried;
    if (definition.extraUnitsToMove != nullptr) {
        // Units leave the grid inside the loop, hence the snapshot. Lifting them all before the
        // jump keeps them from blocking the carrier or one another's old cells.
        for (Unit* unit : myBoard.unitGrid.GetAllUnitsSnapshot()) {
            if (unit != &parentUnit && unit->type == definition.extraUnitsToMove) {
                carried.emplace_back(unit, unit->GetPosition());
                myBoard.unitGrid.RemoveUnit(unit);
            }
        }
    }

    // Must be read before the move. A jump from (2, 1) to (4, 1) gives the offset (2, 0), which
    // takes a carried unit from (1, 3) to (3, 3).
    const Vector2i current = parentUnit.GetPosition();
    const Vector2i offset = nextTeleport - current;
    myBoard.MoveUnit(current, nextTeleport, false);
    parentUnit.SendEvent(definition.onStartMoveEvent);
    MoveExtraUnits(carried, offset);
}

void MoveBehavior::MoveExtraUnits(std::vector<std::pair<Unit*, Vector2i>>& carried, Vector2i offset) {
    // A carried unit that has no room where it would go stays where it was, or leaves the board when that cell is
    // taken too.
    for (const auto& [unit, oldCell] : carried) {
        if (const Vector2i newCell = oldCell + offset; Fits(myBoard, *unit, newCell, definition.canMoveOnExtraRow)) {
            myBoard.unitGrid.SetUnit(newCell, unit);
        } else if (Fits(myBoard, *unit, oldCell, true)) {
            myBoard.unitGrid.SetUnit(oldCell, unit);
        } else {
            myBoard.RemoveUnit(unit, false);
        }
    }
}

// A move that waits in `doMoveInStepEndTurn` does not count as unstable.
bool MoveBehavior::IsStable() {
    if (definition.stableWhenNotMoving) {
        return !doMove && !isMoving;
    }
    return !doMove;
}

void MoveBehavior::Pause(bool doPause) {
    // Set first, because `UpdateTarget` does nothing while paused. The copy in `customData` is
    // likewise written before the event that tells listeners to read it.
    paused = doPause;
    if (doPause) {
        marker.Remove(false);
    } else {
        UpdateTarget(true);
    }
    parentUnit.customData.bools[kPausedKey] = paused;
    parentUnit.SendEvent(definition.updateMoveEvent);
}

void MoveBehavior::UpdateTarget(bool force) {
    if (!paused) {
        marker.Update(nextTeleport, force);
    }
}

void MoveBehavior::OnDisable() {
    if (marker.IsShowing()) {
        marker.Remove(false);
    }
}

void MoveBehavior::Destroy() {
    marker.Remove(false);
}

}  // namespace grix
