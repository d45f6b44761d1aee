#pragma once

#include <vector>

#include "core/math/Vector2i.h"

namespace grix {

class Board;
class Unit;
class UnitGridSlot;

/// The unit that is picked up on one board, the cells it may land on, and the cell aimed at.
class BoardSelection {
public:
    explicit BoardSelection(int numColumns);

    /// Picks `unit` up when it can move. A refused selection leaves an earlier one in place.
    void Select(Unit* unit, bool unitCanMove);
    void Clear();
    /// Drops the selection when it is this unit.
    void UnitDestroyed(const Unit& unit);

    void ClearPossibleMoves();
    void AddPossibleMove(Vector2i position);
    bool PossibleMoveToColumn(int column) const;
    /// Whether the selected unit would cover `position` after one of its possible moves.
    bool IsPossibleMove(Vector2i position) const;
    /// Whether the selected unit would cover `position` when dropped where it is aimed.
    bool IsTarget(Vector2i position) const;

    void UpdateSelectionTarget(bool aiming, Vector2i position);
    bool CanMoveSelectedUnitToTarget() const;
    bool CanMove() const { return canMove; }
    bool HasTarget() const { return hasTarget; }
    void SetTargetGridSlot(UnitGridSlot* slot) { targetUnitGridSlot = slot; }

    /// Tells the view of every unit whether that unit could be picked up now.
    void UpdateMovable(Board& board, bool canBeMovable);

    Unit* selectedUnit = nullptr;
    Vector2i targetPosition;
    /// Where the drop would land; null while the aim is no legal drop.
    UnitGridSlot* targetUnitGridSlot = nullptr;
    /// Where the input layer saw the unit picked up.
    int pickupColumn = -1;
    int pickupRow = -1;

private:
    bool IsLandingCell(Vector2i position) const;

    bool hasTarget = false;
    bool canMove = false;
    /// The landing rows of the selected unit, by column.
    std::vector<std::vector<int>> possibleMoves;
};

}  // namespace grix
