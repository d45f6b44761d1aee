#include "battle/board/GridSorter.h"

#include <algorithm>
#include <optional>

#include "battle/board/UnitGrid.h"
#include "battle/matching/MatchGrid.h"
#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// Far more than any board needs to settle. A wide piece beside a hole can trade places with its neighbour for ever.
constexpr int kMaxPasses = 500;

template <SortableGrid Grid>
class Sorter {
public:
    explicit Sorter(Grid& grid) : grid(grid), scratch(grid), numRows(grid.size().y + grid.extraRows()) {}

    bool Sort() {
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            if (!RunPass()) {
                return pass > 0;
            }
        }

        GrixLogger::LogWarning("The units of a grid do not settle");
        return false;
    }

private:
    using Item = typename Grid::Item;

    static bool IsSolid(const Item* item) { return item != nullptr && !item->IsFallthrough(); }

    /// Whether nothing can come to rest in the cell, given what stands in it.
    bool IsHole(int x, int y, const Item* item) const {
        return grid.IsVoid(x, y) || (item != nullptr && item->IsFallthrough());
    }

    bool IsHole(int x, int y) const { return IsHole(x, y, grid.GetItem(x, y)); }

    bool RunPass() {
        bool moved = false;
        for (int x = 0; x < grid.size().x; ++x) {
            for (int y = numRows - 1; y >= 1; --y) {
                Item* unit = grid.GetItem(x, y);
                if (unit != nullptr && unit->IsSortable() && CanMoveForward(*unit)) {
                    moved |= SortUnitForward(*unit);
                }
            }
        }
        return moved;
    }

    /// The row of that cell.
    std::optional<int> GetNextNonVoidGridSlotInFrontOf(int x, int y) const {
        for (int row = y - 1; row >= 0; --row) {
            if (!IsHole(x, row)) {
                return row;
            }
        }
        return std::nullopt;
    }

    bool CanMoveForward(const Item& unit) const {
        const Vector2i anchor = unit.GetPosition();
        const Vector2i size = unit.size();

        for (int x = anchor.x; x < anchor.x + size.x; ++x) {
            std::optional<int> front = GetNextNonVoidGridSlotInFrontOf(x, anchor.y);
            // The rear half of a tall piece needs ground to stand on too.
            if (front && size.y == 2 && *front + 1 < grid.size().y && IsHole(x, *front + 1)) {
                front = GetNextNonVoidGridSlotInFrontOf(x, *front);
            }
            if (!front) {
                return false;
            }

            const Item* other = grid.GetItem(x, *front);
            if (IsSolid(other) && !(other->IsSortable() && unit.GetSortOrder() < other->GetSortOrder())) {
                return false;
            }
        }
        return true;
    }

    bool SortUnitForward(Item& unit) {
        const Vector2i size = unit.size();
        const Vector2i target = unit.GetPosition() - Vector2i(0, CountStepsForward(unit));
        if (target.y < 0) {
            return false;
        }

        scratch.Reset();
        scratch.Remove(unit);
        for (int x = target.x; x < target.x + size.x; ++x) {
            for (int y = target.y; y < target.y + size.y; ++y) {
                if (!IsSolid(scratch.GetItem(x, y))) {
                    continue;
                }
                if (!TakeStepsBackRecursive(x, y, size.y)) {
                    return false;
                }
                break;
            }
        }

        scratch.SetUnit(target, unit);
        grid.Set(scratch);
        return true;
    }

    /// The shortest move that suits every column of the piece.
    int CountStepsForward(const Item& unit) const {
        const Vector2i anchor = unit.GetPosition();
        int steps = 1;
        int stepsBefore = 0;

        while (steps > stepsBefore) {
            stepsBefore = steps;
            for (int x = anchor.x; x < anchor.x + unit.size().x; ++x) {
                steps = std::max(steps, FindMinSteps(x, anchor.y, steps));
            }
            if (steps == stepsBefore && WouldBuryFallthrough(unit, anchor.y - steps)) {
                ++steps;
            }
        }
        return steps;
    }

    /// How far a piece in row `y` must go to get past what lies in the `depth` cells in front of it.
    int FindMinSteps(int x, int y, int depth) const {
        int steps = 1;
        for (int i = 1; i <= depth && y - i >= 0; ++i) {
            const Item* item = grid.GetItem(x, y - i);
            if (IsSolid(item)) {
                steps = y - item->GetPosition().y;
            } else if (IsHole(x, y - i, item)) {
                steps = i + 1;
            }
        }
        return steps;
    }

    /// Fall-through pieces are never pushed, so a tall piece must not stop with its rear on one.
    bool WouldBuryFallthrough(const Item& unit, int targetY) const {
        const Vector2i anchor = unit.GetPosition();
        const Vector2i size = unit.size();

        for (int y = targetY + 1; y < std::min(targetY + size.y, anchor.y); ++y) {
            for (int x = anchor.x; x < anchor.x + size.x; ++x) {
                const Item* item = grid.GetItem(x, y);
                if (item != nullptr && item->IsFallthrough()) {
                    return true;
                }
            }
        }
        return false;
    }

    /// Pushes back the piece whose front row is `y`, and whatever is in its way. False when the rows run out.
    bool TakeStepsBackRecursive(int x, int y, int steps) {
        Item& item = *scratch.GetItem(x, y);
        const int left = item.GetPosition().x;
        const Vector2i size = item.size();

        for (int i = 1; i <= steps; ++i) {
            const int row = y + size.y + i - 1;
            if (row >= numRows) {
                return false;
            }

            bool skipsRow = false;
            for (int column = left; column < left + size.x; ++column) {
                const Item* other = scratch.GetItem(column, row);
                if (!skipsRow && IsHole(column, row, other)) {
                    steps += size.y;
                    skipsRow = true;
                }
                if (IsSolid(other) && !TakeStepsBackRecursive(column, row, steps - i + 1)) {
                    return false;
                }
            }
        }

        scratch.SetUnit({left, y + steps}, item);
        return true;
    }

    Grid& grid;
    ScratchGrid<Grid> scratch;
    const int numRows;
};

}  // namespace

bool GridSorter::Sort(UnitGrid& grid) {
    return Sorter(grid).Sort();
}

bool GridSorter::Sort(MatchGrid& grid) {
    return Sorter(grid).Sort();
}

}  // namespace grix
