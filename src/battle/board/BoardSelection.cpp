/*
 * Tracks the unit being dragged on a board, from pick-up through aiming to release. Board::Select
 * decides whether the unit may be lifted and then stores one landing cell for each column that has
 * room. Each change of aim goes through Board::UpdateSelectionTarget, which works out the slot a
 * drop would use. Deselecting, or losing the selected unit, clears the unit, its landing cells and
 * that slot together.
 */
#include "battle/board/BoardSelection.h"

#include "battle/board/Board.h"
#include "battle/matching/MatchFinder.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

BoardSelection::BoardSelection(int numColumns) : possibleMoves(static_cast<size_t>(numColumns)) {}

void BoardSelection::Select(Unit* unit, bool unitCanMove) {
    if (unitCanMove) {
        // Clearing first takes the selected mark off the previous unit and keeps its landing cells
        // from mixing with the new ones.
        Clear();
        selectedUnit = unit;
        Required(unit).SetSelected(true);
    }
    // Must follow Clear, which resets it. After a refusal it is false even if an earlier unit is
    // still selected.
    canMove = unitCanMove;
}

void BoardSelection::Clear() {
    if (selectedUnit != nullptr) {
        selectedUnit->SetSelected(false);
    }
    selectedUnit = nullptr;
    targetUnitGridSlot = nullptr;
    canMove = false;
    ClearPossibleMoves();
}

void BoardSelection::UnitDestroyed(const Unit& unit) {
    if (&unit == selectedUnit) {
        Clear();
    }
}

// Only the rows are emptied. The outer vector keeps one entry per column, because AddPossibleMove
// indexes it by x.
void BoardSelection::ClearPossibleMoves() {
    for (std::vector<int>& rows : possibleMoves) {
        rows.clear();
    }
}

void BoardSelection::AddPossibleMove(Vector2i position) {
    possibleMoves.at(position.x).push_back(position.y);
}

bool BoardSelection::PossibleMoveToColumn(int column) const {
    return ContainsIndex(possibleMoves, column) && !possibleMoves[column].empty();
}

bool BoardSelection::IsLandingCell(Vector2i position) const {
    return ContainsIndex(possibleMoves, position.x) && Contains(possibleMoves[position.x], position.y);
}

bool BoardSelection::IsPossibleMove(Vector2i position) const {
    if (selectedUnit == nullptr) {
        return false;
    }

    const Vector2i footprint = selectedUnit->size();
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            // Steps back from the cell to each anchor that would cover it. For a unit two columns
            // wide that can land at (3,2), the cell (4,2) matches through offset (1,0).
            if (IsLandingCell(position - Vector2i(x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool BoardSelection::IsTarget(Vector2i position) const {
    if (targetUnitGridSlot == nullptr || selectedUnit == nullptr) {
        return false;
    }

    const Vector2i inside = position - targetUnitGridSlot->position;
    const Vector2i footprint = selectedUnit->size();
    return inside.x >= 0 && inside.x < footprint.x && inside.y >= 0 && inside.y < footprint.y;
}

void BoardSelection::UpdateSelectionTarget(bool aiming, Vector2i position) {
    hasTarget = aiming;
    targetPosition = position;
}

bool BoardSelection::CanMoveSelectedUnitToTarget() const {
    if (!hasTarget || selectedUnit == nullptr || !canMove) {
        return false;
    }

    const Vector2i from = selectedUnit->GetPosition();
    // Any other column passes here, and whether it has room is settled later in
    // Board::UpdateSelectionTarget. Within the unit's own column the aimed cell must be covered by
    // a possible move and differ from the current anchor.
    return targetPosition.x != from.x || (IsPossibleMove(targetPosition) && targetPosition != from);
}

void BoardSelection::UpdateMovable(Board& board, bool canBeMovable) {
    // While a unit is held, no other is shown as movable.
    const bool canPickUp = canBeMovable && selectedUnit == nullptr;
    for (Unit* unit : board.unitGrid.GetAllUnits()) {
        unit->view->SetMovable(canPickUp && board.IsUnitOnTop(unit) && unit->IsSelectable());
    }
}

// The unit must be the last one in every column it covers, so a wide unit is held down by a
// neighbour behind either half. Fall-through units are skipped by the lookup and thus never count
// as on top.
bool Board::IsUnitOnTop(const Unit* unit) const {
    if (unit == nullptr || !unit->active || unit->slot == nullptr) {
        return false;
    }

    const int left = unit->GetPosition().x;
    for (int x = left; x < left + unit->size().x; ++x) {
        if (GetLastUnitInColumn(x, false) != unit) {
            return false;
        }
    }
    return true;
}

bool Board::Select(Unit& unit) {
    selection.Select(&unit, IsUnitOnTop(&unit) && unit.IsSelectable());
    if (!selection.CanMove()) {
        return false;
    }

    for (int x = 0; x < size().x; ++x) {
        if (const std::optional<Vector2i> landing = GetFirstEmptySlotInColumnThatCanFitUnit(x, &unit, false)) {
            selection.AddPossibleMove(*landing);
        }
    }
    return true;
}

void Board::Deselect() {
    selection.Clear();
}

void Board::UpdateSelectionTarget(bool hasTarget, Vector2i targetPosition) {
    selection.UpdateSelectionTarget(hasTarget, targetPosition);
    // Reset before the checks, so that each early return leaves no drop slot.
    selection.SetTargetGridSlot(nullptr);
    // Only the column is tested, using row 0, because the landing row comes from the column and
    // not from the aimed row.
    if (!selection.CanMoveSelectedUnitToTarget() || !Contains({targetPosition.x, 0})) {
        return;
    }

    const Unit& unit = *selection.selectedUnit;
    if (const auto landing = GetFirstEmptySlotInColumnThatCanFitUnit(targetPosition.x, &unit, false)) {
        selection.SetTargetGridSlot(unitGrid.GetSlot(*landing));
        return;
    }

    // A full column still takes a unit that completes a match in it.
    const Vector2i behindColumn = GetBaselinePosition(targetPosition.x);
    if (columnFinder->WillMatchAfterMove(unitGrid, unit.GetPosition(), behindColumn)) {
        selection.SetTargetGridSlot(unitGrid.GetSlot(behindColumn));
    }
}

}  // namespace grix
