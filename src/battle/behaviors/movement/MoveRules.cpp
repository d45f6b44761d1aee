/*
 * Works out where a moving unit may land, whether it may jump on this attempt, and when its target
 * marker appears or goes. A mover gets a target from `GetRandomTeleportPosition`, shows it through
 * `MoveTargetMarker`, and later passes the same target to `StartMove`, which answers whether to
 * jump now. Pending targets sit in one list on the board, so a target claimed by one mover can be
 * kept from the others. Nothing here moves the unit itself: the caller does that when `StartMove`
 * returns true.
 */
#include "battle/behaviors/movement/MoveRules.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/flow/ViewEvents.h"
#include "battle/units/Unit.h"
#include "core/collections/CollectionExtensions.h"

namespace grix {

namespace {

/// The board's custom point list of pending targets.
constexpr const char* kActiveTargetsKey = "MoveBehaviorActiveTargets";

std::vector<int> AllOf(int count) {
    std::vector<int> values;
    for (int value = 0; value < count; ++value) {
        values.push_back(value);
    }
    return values;
}

/// The candidates of one axis: `position` and the others between 0 and `count`.
std::vector<int> AxisCandidates(int position, int count, int fixedStep, int distance) {
    // With neither a distance nor a step the whole axis stays open. A distance wins over a step:
    // at position 2 of 7 with distance 1 the values are 1, 2 and 3. A step leaves out `position`
    // itself: at position 1 of 6 with step 2, -1 is dropped and only 3 remains.
    std::vector<int> values = AllOf(count);
    if (distance > 0) {
        values.clear();
        for (int offset = -distance; offset <= distance; ++offset) {
            if (position + offset >= 0 && position + offset < count) {
                values.push_back(position + offset);
            }
        }
    } else if (fixedStep > 0) {
        values.clear();
        if (position - fixedStep >= 0) {
            values.push_back(position - fixedStep);
        }
        if (position + fixedStep < count) {
            values.push_back(position + fixedStep);
        }
    }
    return values;
}

// Both ends are inclusive, so equal `min` and `max` leave one value. The list may end up empty.
void KeepWithin(std::vector<int>& values, int min, int max) {
    std::erase_if(values, [&](int value) { return value < min || value > max; });
}

}  // namespace

namespace MoveRules {

CellList& GetActiveTargets(Board& board) {
    return board.customData.GetOrCreatePointList(kActiveTargetsKey);
}

void RemoveOne(CellList& cells, Vector2i cell) {
    if (const auto found = std::ranges::find(cells, cell); found != cells.end()) {
        cells.erase(found);
    }
}

Vector2i ConstrainToBounds(const Board& board, Vector2i cell, Vector2i size, bool canMoveOnExtraRow) {
    const Vector2i gridSize = board.size();
    const int rows = gridSize.y + (canMoveOnExtraRow ? 1 : 0);
    // The lower limit is applied first, then the upper one, which leaves room for the whole size:
    // on a grid 7 wide, a unit 2 wide asked to x 6 lands at 5, and one asked to x -1 lands at 0.
    return {std::min(gridSize.x - size.x, std::max(0, cell.x)), std::min(rows - size.y, std::max(0, cell.y))};
}

Vector2i GetRandomTeleportPosition(Unit& unit, const RandomMoveSettings& settings, const CellList& activeTargets) {
    const Board& board = unit.board;
    const Vector2i current = unit.GetPosition();
    const int width = board.size().x;
    const int rows = board.size().y + (settings.canMoveOnExtraRow ? 1 : 0);

    std::vector<int> xs = AxisCandidates(current.x, width, settings.fixedMoveStepX, settings.randomMoveDistance);
    std::vector<int> ys = AxisCandidates(current.y, rows, settings.fixedMoveStepY, settings.randomMoveDistance);
    // The row is fixed before the constraints apply, so a unit whose own row lies outside
    // `randomMinY` to `randomMaxY` has no candidates and stays.
    if (settings.stayOnY) {
        ys = {current.y};
    }
    if (settings.useRandomConstraints) {
        KeepWithin(xs, settings.randomMinX, settings.randomMaxX);
        KeepWithin(ys, settings.randomMinY, settings.randomMaxY);
    }
    if (xs.empty() || ys.empty()) {
        return current;
    }

    // The draw at the end is an index into this list, so the loop order decides which cell a given
    // random number means.
    CellList cells;
    for (const int x : xs) {
        for (const int y : ys) {
            cells.emplace_back(x, y);
        }
    }
    std::erase(cells, current);
    // A large unit lands with its whole footprint: on the rows it may use, on solid cells, and clear of the others.
    const Vector2i footprint = unit.size();
    std::erase_if(cells, [&](Vector2i anchor) {
        // An anchor is the lowest x and y of the footprint. On a width of 7, a unit 2 wide may
        // anchor at x 5 (5 + 2 = 7) but not at 6. This test comes before the cell lookups below,
        // which then stay within the allowed rows and columns.
        if (anchor.x + footprint.x > width || anchor.y + footprint.y > rows) {
            return true;
        }
        for (int x = anchor.x; x < anchor.x + footprint.x; ++x) {
            for (int y = anchor.y; y < anchor.y + footprint.y; ++y) {
                const Unit* standing = board.GetUnit({x, y});
                // The unit's own cells do not count as occupied, so a large unit may shift by less
                // than its size. Void cells are refused even when units are not avoided.
                if (board.unitGrid.IsVoid(x, y) || (settings.avoidUnits && standing != nullptr && standing != &unit)) {
                    return true;
                }
            }
        }
        return false;
    });
    if (settings.avoidUnits) {
        // Each anchor occurs once in `cells`, so removing one occurrence is enough, and a target
        // listed twice does no harm.
        for (const Vector2i target : activeTargets) {
            RemoveOne(cells, target);
        }
    }
    // It jumps clear of the cells it stands on where it can, so that the marker of its landing shows whole.
    const auto overlapsItself = [&](Vector2i anchor) {
        // Two spans overlap when each starts before the other ends. A unit 2 wide at x 3 covers 3
        // and 4: anchor 4 still overlaps it, anchor 5 is clear.
        return anchor.x < current.x + footprint.x && current.x < anchor.x + footprint.x &&
               anchor.y < current.y + footprint.y && current.y < anchor.y + footprint.y;
    };
    // If every anchor overlaps, they are all kept, since a short shift is better than no move. An
    // empty list also counts as all overlapping and falls through to the return below.
    if (!std::ranges::all_of(cells, overlapsItself)) {
        std::erase_if(cells, overlapsItself);
    }

    if (cells.empty()) {
        return current;
    }
    return cells[static_cast<size_t>(unit.GetGameRandom().Next(0, static_cast<int>(cells.size())))];
}

std::vector<Unit*> UnitsInFootprint(const Board& board, const Unit& unit, Vector2i anchor) {
    std::vector<Unit*> units;
    const Vector2i footprint = unit.size();
    for (int x = anchor.x; x < anchor.x + footprint.x; ++x) {
        for (int y = anchor.y; y < anchor.y + footprint.y; ++y) {
            Unit* other = board.GetUnit(x, y);
            // A large unit fills several cells of the footprint, so it is found more than once and
            // must be added only the first time.
            if (other != nullptr && other != &unit && !Contains(units, other)) {
                units.push_back(other);
            }
        }
    }
    return units;
}

void KillUnitsInTheWay(Board& board, const Unit& unit, Vector2i anchor) {
    // The units are gathered before the first removal, so the scan never reads a board that is
    // changing.
    for (Unit* other : UnitsInFootprint(board, unit, anchor)) {
        board.RemoveUnit(other, false);
    }
}

bool CanMove(const Board& board, const Unit& unit, Vector2i target, const MoverGate& gate) {
    if (gate.pauseIfUnitInTheWay && !UnitsInFootprint(board, unit, target).empty()) {
        return false;
    }
    if (gate.pauseIfStunned && unit.IsStunned()) {
        return false;
    }
    return !gate.paused && !unit.SpawnedThisTurn();
}

bool StartMove(Board& board, Unit& unit, Vector2i target, const MoverGate& gate, int& moveTurn,
               const std::function<void()>& retarget) {
    if (unit.IsDead() || unit.IsDying()) {
        return false;
    }
    // An attempt that is refused here does not advance `moveTurn`, so a stun or a pause delays the
    // rhythm instead of using it up. A stunned random mover keeps its target.
    if (!CanMove(board, unit, target, gate)) {
        if (gate.random && !unit.IsStunned()) {
            retarget();
        }
        return false;
    }

    ++moveTurn;
    // With an interval of 3, passed attempts 1 and 2 wait and the third jumps. The test for 0 also
    // guards the modulo against division by zero.
    if (gate.moveInterval != 0 && moveTurn % gate.moveInterval != 0) {
        return false;
    }
    // This comes after the interval check, so units on the target are removed only on the attempt
    // that really jumps.
    if (gate.killUnitsInTheWay) {
        KillUnitsInTheWay(board, unit, target);
    }
    return true;
}

}  // namespace MoveRules

void MoveTargetMarker::Update(Vector2i nextTeleport, bool force) {
    if (previousTellyPort != nextTeleport || force) {
        // The old marker has to go before `previousTellyPort` is overwritten, because `Remove`
        // finds it by that position.
        if (showingTarget) {
            Remove(true);
        }
        ViewEvents::AddTarget(TargetType::MoveTarget, nextTeleport, unit.size(), unit.board.side);
        showingTarget = true;
        previousTellyPort = nextTeleport;
    }
    // The position is remembered after the marker is hidden, so later calls with the same target
    // do not show it again unless forced.
    if (showingTarget && unit.GetPosition() == nextTeleport) {
        Remove(true);
    }
}

void MoveTargetMarker::Remove(bool onlyVisual) {
    ViewEvents::RemoveTarget(previousTellyPort, unit.board.side);
    showingTarget = false;
    if (!onlyVisual) {
        MoveRules::RemoveOne(activeTargets, previousTellyPort);
    }
}

}  // namespace grix
