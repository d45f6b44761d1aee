#pragma once

#include <optional>
#include <vector>

#include "base/Require.h"
#include "battle/board/SortableGrid.h"
#include "battle/definitions/BattleEnums.h"

namespace grix {

class Unit;
class UnitGrid;

/// One cell of a match grid: what matching and sorting need to know of the unit on it, as a plain value.
struct MatchUnit {
    /// Fills the cell from a live unit, or empties it. `isVoid` stays, and so does the `pos` of an emptied cell.
    void SetUnit(const Unit* unit);
    /// Copies the other cell, and works the sort order out anew.
    void Set(const MatchUnit& other);
    /// Makes the cell a free base unit.
    void SetMatchable(UnitElement newElement, Vector2i position);
    /// From the form, the row and the sort value.
    void UpdateSortOrder();

    Vector2i size() const { return footprint; }
    Vector2i GetPosition() const { return pos; }
    int GetSortOrder() const { return sortOrder; }
    bool IsSortable() const { return canMatch; }
    bool IsFallthrough() const { return fallthrough; }
    bool IsMovable() const { return movable; }
    bool IsMatchableNotWall() const { return canMatch && form != UnitForm::Wall; }
    bool IsDeletable() const { return canMatch && (form == UnitForm::Base || form == UnitForm::Wall); }

    UnitElement element = UnitElement::NONE;
    UnitForm form = UnitForm::Invalid;
    /// The anchor of the unit that covers the cell.
    Vector2i pos;
    Vector2i footprint;
    int sortOrder = 0;
    int sortValue = 0;
    /// The unit may take part in a match now.
    bool canMatch = false;
    /// The cell belongs to a match of the running search.
    bool used = false;
    bool isVoid = false;
    bool occupied = false;
    bool fallthrough = false;
    /// The player may pick the unit up.
    bool movable = false;
};

/// A board's grid as plain values. Matches are searched on it, and the AI and the wave generator try their moves on it.
/// For one thread at a time.
class MatchGrid {
public:
    using Item = const MatchUnit;

    static constexpr int kExtraRows = 7;

    explicit MatchGrid(const UnitGrid& unitGrid);
    /// As with `Refresh`, the copy's sort orders are worked out anew.
    MatchGrid(const MatchGrid& other);
    MatchGrid& operator=(const MatchGrid&) = delete;

    /// The other grid must have the same size. Neither allocates.
    void Refresh(const UnitGrid& unitGrid);
    void Refresh(const MatchGrid& other);

    /// The designed width and height.
    Vector2i size() const { return designedSize; }
    int extraRows() const { return kExtraRows; }
    /// The rows that a match may reach: the designed ones and the padded row, where a drop on a full column lands.
    int paddedSizeY() const { return designedSize.y + 1; }
    /// Whether the cell lies in the designed rows.
    bool IsWithinBounds(Vector2i pos) const { return Lies(pos.x, pos.y, designedSize.y); }

    /// Outside the padded rows, a cell that matches nothing.
    const MatchUnit& GetUnit(int x, int y) const {
        return Lies(x, y, paddedSizeY()) ? matchUnits[IndexOf(x, y)] : emptyUnmatchableUnit;
    }
    const MatchUnit& GetUnit(Vector2i point) const { return GetUnit(point.x, point.y); }
    /// The cell itself, which must exist.
    MatchUnit& At(Vector2i pos) {
        Require(Lies(pos.x, pos.y, numRows), "the cell lies on the grid");
        return matchUnits[IndexOf(pos.x, pos.y)];
    }
    /// The cell when it is occupied, spare rows included.
    const MatchUnit* GetItem(int x, int y) const {
        return Lies(x, y, numRows) && matchUnits[IndexOf(x, y)].occupied ? &matchUnits[IndexOf(x, y)] : nullptr;
    }
    bool IsVoid(int x, int y) const { return Lies(x, y, numRows) && matchUnits[IndexOf(x, y)].isVoid; }

    /// Trades two cells. Everything but the position travels along, the sort order too.
    void Swap(Vector2i p1, Vector2i p2);
    /// Empties the whole footprint of the unit on this cell.
    void Remove(Vector2i pos);
    /// Writes the unit into every cell of its footprint.
    void SetUnit(Vector2i newPos, MatchUnit item);
    void SetMatchable(Vector2i pos, UnitElement element) { At(pos).SetMatchable(element, pos); }
    /// Commits a step of the sorter.
    void Set(const ScratchGrid<MatchGrid>& scratch);
    void ClearUsed();
    void Sort();

    /// The cell that a move out of the column picks up.
    std::optional<Vector2i> GetLastMovableUnitInColumn(int x) const;
    /// The cell that a move into the column lands on; in a full column, that of the padded row.
    std::optional<Vector2i> GetFirstEmptySlotInColumn(int x) const;
    /// Appends both for each column that has them.
    void GetAllPossibleMoves(std::vector<Vector2i>& possiblePickups, std::vector<Vector2i>& possibleDrops) const;
    /// A drop on a full column needs two units of its element to land on.
    bool CanMove(Vector2i pickup, Vector2i drop) const;
    /// Column by column, front to back.
    std::vector<Vector2i> GetDeletables() const;
    int GetNumUnitsOfElement(UnitElement element) const;

private:
    static constexpr MatchUnit emptyUnmatchableUnit{};

    bool Lies(int x, int y, int rows) const { return x >= 0 && x < designedSize.x && y >= 0 && y < rows; }
    size_t IndexOf(int x, int y) const { return static_cast<size_t>(x * numRows + y); }
    void ClearArea(Vector2i anchor, Vector2i areaSize);
    void UpdateSortOrders();

    Vector2i designedSize;
    int numRows;
    /// Column by column, front to back, spare rows included.
    std::vector<MatchUnit> matchUnits;
    /// Holds the units of a sorter's step between their old cells and their new ones.
    std::vector<MatchUnit> unitsInTransit;
};

}  // namespace grix
