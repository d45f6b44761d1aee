/*
 * Mirrors a board as an array of plain cells, on which units can be swapped, removed, placed and
 * sorted without touching the live ones. A large unit covers several cells, and the `pos` in each
 * of them leads back to its anchor, which is how removing it by one cell clears them all. Sort
 * orders are stored in the cells: placing a unit or committing a sorter's step works them out
 * anew, while a plain swap leaves them as they were.
 */
#include "battle/matching/MatchGrid.h"

#include <utility>

#include "battle/board/GridSorter.h"
#include "battle/board/UnitGrid.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/units/Unit.h"

namespace grix {

// `Refresh` asks the unit grid for a slot in each of this grid's rows and dereferences it
// unchecked.
static_assert(MatchGrid::kExtraRows == UnitGrid::kExtraRows);

namespace {

// Only a reservation; a longer list still grows.
constexpr size_t kUsualNumDeletables = 24;

}  // namespace

// The whole cell is replaced first, so nothing of the previous unit, such as `used` or `movable`,
// survives.
void MatchUnit::SetUnit(const Unit* unit) {
    *this = {.pos = pos, .footprint = Vector2i::One, .isVoid = isVoid};
    if (unit == nullptr) {
        return;
    }

    const UnitTypeData& data = Required(unit->type).data;
    // A merging or frozen unit still occupies its cell, but neither starts nor joins a match.
    canMatch = data.matchable && !unit->IsMerging() && !unit->IsFrozen();
    movable = unit->IsSelectable();
    element = unit->GetElement();
    form = unit->RequireState().form;
    footprint = unit->size();
    pos = unit->GetPosition();
    occupied = true;
    sortOrder = unit->GetSortOrder();
    fallthrough = unit->IsFallthrough();
    sortValue = data.sortValue;
}

void MatchUnit::Set(const MatchUnit& other) {
    *this = other;
    UpdateSortOrder();
}

// The old sort value is read before the assignment replaces it. `used` falls back to false, so the
// new unit is free to match at once.
void MatchUnit::SetMatchable(UnitElement newElement, Vector2i position) {
    *this = {.element = newElement,
             .form = UnitForm::Base,
             .pos = position,
             .footprint = Vector2i::One,
             .sortValue = sortValue,
             .canMatch = true,
             .occupied = true,
             .movable = true};
    UpdateSortOrder();
}

void MatchUnit::UpdateSortOrder() {
    sortOrder =
        UnitCalculator::GetSortOrder(form == UnitForm::Wall, UnitCalculator::FormIsAttacking(form), pos.y, sortValue);
}

// The members depend on each other in their order of declaration. A board of 8 by 6 gets 6 + 7 =
// 13 rows and 104 cells.
MatchGrid::MatchGrid(const UnitGrid& unitGrid)
    : designedSize(unitGrid.size()), numRows(designedSize.y + kExtraRows), matchUnits(designedSize.x * numRows) {
    Refresh(unitGrid);
}

MatchGrid::MatchGrid(const MatchGrid& other)
    : designedSize(other.designedSize), numRows(other.numRows), matchUnits(other.matchUnits) {
    UpdateSortOrders();
}

void MatchGrid::Refresh(const UnitGrid& unitGrid) {
    Require(unitGrid.size() == designedSize, "the grids have one size");

    for (int x = 0; x < designedSize.x; ++x) {
        for (int y = 0; y < numRows; ++y) {
            const UnitGridSlot& slot = *unitGrid.GetSlot(x, y);
            // Units beyond the padded row are left out, as if those rows were empty.
            const Unit* unit = y < paddedSizeY() ? slot.unit : nullptr;
            const bool isAnchor = unit != nullptr && unit->slot == &slot;

            MatchUnit& cell = matchUnits[IndexOf(x, y)];
            cell.SetUnit(isAnchor ? unit : nullptr);
            cell.isVoid = slot.IsVoid();
            // For a 2x2 unit anchored at (3, 1), the cell (4, 2) gets the position (3, 1) and the
            // full footprint, so `Remove` on it clears all four cells.
            if (unit != nullptr && !isAnchor) {
                // The other cells of a large unit block, but match nothing.
                cell.occupied = true;
                cell.pos = unit->GetPosition();
                cell.footprint = unit->size();
            }
        }
    }
}

void MatchGrid::Refresh(const MatchGrid& other) {
    Require(other.designedSize == designedSize, "the grids have one size");
    matchUnits = other.matchUnits;
    UpdateSortOrders();
}

void MatchGrid::UpdateSortOrders() {
    for (MatchUnit& cell : matchUnits) {
        if (cell.occupied) {
            cell.UpdateSortOrder();
        }
    }
}

// Trades single cells, not footprints. The positions are set again because the swap carried them
// along, and `Remove` would otherwise clear the place a unit came from. The finder's check for
// overtaking relies on the sort order staying unchanged.
void MatchGrid::Swap(Vector2i p1, Vector2i p2) {
    std::swap(At(p1), At(p2));
    At(p1).pos = p1;
    At(p2).pos = p2;
}

void MatchGrid::Remove(Vector2i pos) {
    if (const MatchUnit* unit = GetItem(pos.x, pos.y)) {
        ClearArea(unit->pos, unit->size());
    }
}

void MatchGrid::ClearArea(Vector2i anchor, Vector2i areaSize) {
    for (int x = anchor.x; x < anchor.x + areaSize.x; ++x) {
        for (int y = anchor.y; y < anchor.y + areaSize.y; ++y) {
            if (Lies(x, y, numRows)) {
                matchUnits[IndexOf(x, y)].SetUnit(nullptr);
            }
        }
    }
}

// Takes a copy, since the position, sort order and void flag are adapted to the target. The unit's
// old cells are not cleared; that is up to the caller.
void MatchGrid::SetUnit(Vector2i newPos, MatchUnit item) {
    item.pos = newPos;
    item.UpdateSortOrder();

    for (int x = newPos.x; x < newPos.x + item.size().x; ++x) {
        for (int y = newPos.y; y < newPos.y + item.size().y; ++y) {
            if (Lies(x, y, numRows)) {
                // A hole stays one while a tall unit passes over it.
                item.isVoid = IsVoid(x, y);
                matchUnits[IndexOf(x, y)] = item;
            }
        }
    }
}

// Copies all units, then clears all old areas, then writes. If A went from row 1 to 2 and B from 2
// to 1, finishing one move at a time would let the clearing of B's old cell wipe out A, just
// written there.
void MatchGrid::Set(const ScratchGrid<MatchGrid>& scratch) {
    const auto moves = scratch.GetMoves();
    for (const auto& move : moves) {
        unitsInTransit.push_back(*move.item);
    }
    for (const auto& move : moves) {
        ClearArea(move.from, move.size);
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        SetUnit(moves[i].to, unitsInTransit[i]);
    }

    // The next step reads this list by the index of its moves, so it has to start empty.
    unitsInTransit.clear();
    UpdateSortOrders();
}

void MatchGrid::ClearUsed() {
    for (int x = 0; x < designedSize.x; ++x) {
        for (int y = 0; y < paddedSizeY(); ++y) {
            matchUnits[IndexOf(x, y)].used = false;
        }
    }
}

void MatchGrid::Sort() {
    GridSorter::Sort(*this);
    ClearUsed();
}

// Looks from the back of the designed rows, past empty cells. The first unit met decides: if it
// cannot be moved, the column offers nothing, even with a movable unit in front of it.
std::optional<Vector2i> MatchGrid::GetLastMovableUnitInColumn(int x) const {
    for (int y = designedSize.y - 1; y >= 0; --y) {
        const MatchUnit& cell = GetUnit(x, y);
        if (cell.movable) {
            return Vector2i(x, y);
        }
        if (cell.occupied || cell.canMatch) {
            break;
        }
    }
    return std::nullopt;
}

// Walks forward from the padded row and keeps the last free cell before a blocking unit. With six
// rows, of which 0 to 3 are taken, the drop is row 4; with all six taken, it is row 6. Voids and
// units that let others fall through are passed, but are no place to land.
std::optional<Vector2i> MatchGrid::GetFirstEmptySlotInColumn(int x) const {
    std::optional<Vector2i> drop;
    for (int y = designedSize.y; y >= 0; --y) {
        const MatchUnit& cell = GetUnit(x, y);
        if (cell.canMatch || (cell.occupied && !cell.fallthrough)) {
            break;
        }
        if (!cell.occupied && !cell.isVoid) {
            drop = Vector2i(x, y);
        }
    }
    return drop;
}

void MatchGrid::GetAllPossibleMoves(std::vector<Vector2i>& possiblePickups,
                                    std::vector<Vector2i>& possibleDrops) const {
    for (int x = 0; x < designedSize.x; ++x) {
        if (const std::optional<Vector2i> pickup = GetLastMovableUnitInColumn(x)) {
            possiblePickups.push_back(*pickup);
        }
        if (const std::optional<Vector2i> drop = GetFirstEmptySlotInColumn(x)) {
            possibleDrops.push_back(*drop);
        }
    }
}

// With six designed rows, a drop on row 6 looks at rows 5 and 4. Only elements are compared, not
// forms.
bool MatchGrid::CanMove(Vector2i pickup, Vector2i drop) const {
    if (drop.y != designedSize.y) {
        return true;
    }

    const UnitElement element = GetUnit(pickup).element;
    return GetUnit(drop.x, drop.y - 1).element == element && GetUnit(drop.x, drop.y - 2).element == element;
}

std::vector<Vector2i> MatchGrid::GetDeletables() const {
    std::vector<Vector2i> deletables;
    deletables.reserve(kUsualNumDeletables);
    for (int x = 0; x < designedSize.x; ++x) {
        for (int y = 0; y < designedSize.y; ++y) {
            if (GetUnit(x, y).IsDeletable()) {
                deletables.emplace_back(x, y);
            }
        }
    }
    return deletables;
}

// After a `Refresh`, a large unit counts once for its element, because its other cells carry
// `NONE`.
int MatchGrid::GetNumUnitsOfElement(UnitElement element) const {
    int count = 0;
    for (int x = 0; x < designedSize.x; ++x) {
        for (int y = 0; y < designedSize.y; ++y) {
            const MatchUnit& cell = GetUnit(x, y);
            if (cell.occupied && cell.element == element) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace grix
