#pragma once

#include <functional>
#include <vector>

#include "battle/definitions/CellList.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;
class Unit;

/// What limits the random jumps of a mover.
struct RandomMoveSettings {
    /// Above 0, x candidates are one step to either side.
    int fixedMoveStepX = 0;
    int fixedMoveStepY = 0;
    /// Above 0, candidates lie within this distance on each axis; this replaces the steps.
    int randomMoveDistance = 0;
    bool useRandomConstraints = false;
    int randomMinX = 0;
    int randomMaxX = 0;
    int randomMinY = 0;
    int randomMaxY = 0;
    /// One row beyond the grid is a target row too.
    bool canMoveOnExtraRow = false;
    /// Leave out occupied cells and the pending targets of all movers.
    bool avoidUnits = true;
    /// Keep the current row.
    bool stayOnY = false;
};

/// What decides whether a mover jumps on an attempt: the definition's flags and the mover's own state.
struct MoverGate {
    bool pauseIfUnitInTheWay = false;
    bool pauseIfStunned = true;
    bool killUnitsInTheWay = false;
    bool paused = false;
    bool random = false;
    /// Only every this many passed attempts jumps; 0 for every one.
    int moveInterval = 1;
};

/// The rules that the move behaviours share: where a jump may go, and the marker that shows it one move ahead.
namespace MoveRules {

/// The board's list of the pending targets of all its movers, which they share.
CellList& GetActiveTargets(Board& board);
/// Removes the first occurrence, if any.
void RemoveOne(CellList& cells, Vector2i cell);

/// Keeps a unit of `size` at `cell` on the grid, or on the row beyond it.
Vector2i ConstrainToBounds(const Board& board, Vector2i cell, Vector2i size, bool canMoveOnExtraRow);
/// A random cell for `unit` to jump to, after one draw; the unit's own cell, without a draw, when there is none. The
/// unit's whole footprint lands there: within the rows it may use, on solid cells, clear of the other units when it
/// avoids them, and clear of the cells it stands on unless every cell left covers some of them.
Vector2i GetRandomTeleportPosition(Unit& unit, const RandomMoveSettings& settings, const CellList& activeTargets);
/// The other units that the unit would cover at `anchor`, each once, column by column.
std::vector<Unit*> UnitsInFootprint(const Board& board, const Unit& unit, Vector2i anchor);
/// Removes the other units that the unit would cover at `anchor`.
void KillUnitsInTheWay(Board& board, const Unit& unit, Vector2i anchor);

/// Whether the unit may jump to `target` now: not while a unit stands there and the mover waits for that, not while
/// stunned and it waits for that, not while paused and not on the turn on which it was spawned.
bool CanMove(const Board& board, const Unit& unit, Vector2i target, const MoverGate& gate);
/// The start that the movers share of an attempt to jump to `target`: true when the mover jumps now, the units in
/// the way already removed where the gate says so. A random mover that may not jump is asked to `retarget`.
/// `moveTurn` counts the attempts that passed `CanMove`; only every `moveInterval`th of them jumps.
bool StartMove(Board& board, Unit& unit, Vector2i target, const MoverGate& gate, int& moveTurn,
               const std::function<void()>& retarget);

/// The gate of a mover whose definition has the usual flags.
template <class Definition>
MoverGate GateOf(const Definition& definition, bool paused, bool random, int moveInterval) {
    return {.pauseIfUnitInTheWay = definition.pauseIfUnitInTheWay,
            .pauseIfStunned = definition.pauseIfStunned,
            .killUnitsInTheWay = definition.killUnitsInTheWay,
            .paused = paused,
            .random = random,
            .moveInterval = moveInterval};
}

}  // namespace MoveRules

/// The marker of a mover's next jump. It belongs to one mover.
class MoveTargetMarker {
public:
    MoveTargetMarker(Unit& unit, CellList& activeTargets) : unit(unit), activeTargets(activeTargets) {}

    /// Shows the marker at `nextTeleport` when it moved, or always with `force`; hides it while the unit stands there.
    void Update(Vector2i nextTeleport, bool force);
    /// With `onlyVisual`, the target stays reserved among the board's pending ones.
    void Remove(bool onlyVisual);

    bool IsShowing() const { return showingTarget; }
    Vector2i GetPosition() const { return previousTellyPort; }

private:
    Unit& unit;
    CellList& activeTargets;
    /// Where the marker is, or was last.
    Vector2i previousTellyPort = {-1, -1};
    bool showingTarget = false;
};

}  // namespace grix
