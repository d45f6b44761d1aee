/*
 * Searches a match grid by running each enabled type, in order of priority, over the start columns
 * in question and collecting what it finds in one shared list. Cells of a found match are marked
 * as used, so that later starts and types pass them over, and the marks are wiped before the list
 * is returned. The what-if questions change a grid, run this same search and read its result,
 * which therefore replaces the list of the search before.
 */
#include "battle/matching/MatchFinder.h"

#include <algorithm>

#include "battle/board/UnitGrid.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

/// Sort orders that differ by more than this differ by more than their rows.
constexpr int kOvertakingSortOrderGap = 10;

}  // namespace

void MatchFinder::SetMatchTypeEnabled(MatchKind kind, bool allow) {
    if (allow) {
        RemoveFirst(disabledMatchTypes, kind);
    } else {
        // One entry for each kind at most, so that removing the first entry is enough to enable
        // the kind again.
        AddUnique(disabledMatchTypes, kind);
    }
}

const std::vector<Match>& MatchFinder::FindMatches(MatchGrid& grid, int actionColumn) {
    matches.clear();
    for (const auto& type : types) {
        if (!Contains(disabledMatchTypes, type->kind)) {
            FindMatchesOfType(*type, grid, actionColumn);
        }
    }

    // Marks exist only if something was found. Left in place, they would hide their cells from the
    // next search.
    if (!matches.empty()) {
        grid.ClearUsed();
    }
    return matches;
}

void MatchFinder::FindMatchesOfType(const MatchType& type, MatchGrid& grid, int actionColumn) {
    const ActionDistance distance = type.GetMaxActionDistance();
    const bool afterAction = actionColumn >= 0;
    if (afterAction && distance.onlyChainMatch) {
        return;
    }

    // A match reaches rightwards from its start, so starts beyond the action column cannot touch
    // it. With a reach of 2, an action in column 5 searches columns 3 to 5, and one in column 1
    // searches 0 and 1.
    const int firstColumn = afterAction ? std::max(0, actionColumn - distance.right) : 0;
    const int lastColumn = afterAction ? actionColumn : grid.size().x - 1;
    for (int x = firstColumn; x <= lastColumn; ++x) {
        for (int y = 0; y < grid.size().y; ++y) {
            if (!type.rules.CanStart(grid.GetUnit(x, y))) {
                continue;
            }
            std::optional<Match> match = type.FindMatch(grid, {x, y}, actionColumn);
            if (!match) {
                continue;
            }

            for (const Vector2i cell : match->coordsInvolved) {
                // Before the next start is tried: otherwise a line of five would be found again as
                // a line of four from its second cell.
                grid.At(cell).used = true;
            }
            match->matchType = &type;
            matches.push_back(std::move(*match));
        }
    }
}

const std::vector<Match>& MatchFinder::FindMatches(const UnitGrid& unitGrid, int actionColumn) {
    return FindMatches(GetGrid(unitGrid), actionColumn);
}

// A second call for a board of the same size refills the grid that the first one returned.
// References stay valid when the list grows, since it holds pointers.
MatchGrid& MatchFinder::GetGrid(const UnitGrid& unitGrid) {
    for (const auto& grid : scratchGrids) {
        if (grid->size() == unitGrid.size()) {
            grid->Refresh(unitGrid);
            return *grid;
        }
    }
    return *scratchGrids.emplace_back(std::make_unique<MatchGrid>(unitGrid));
}

bool MatchFinder::WillMatchAfterMove(MatchGrid& grid, Vector2i from, Vector2i to) {
    grid.Swap(from, to);
    const bool willMatch = HasMatches(grid, to.x);
    grid.Swap(from, to);
    return willMatch;
}

bool MatchFinder::WillMatchAfterMove(const UnitGrid& unitGrid, Vector2i from, Vector2i to) {
    if (unitGrid.GetSlot(from) == nullptr || unitGrid.GetSlot(to) == nullptr) {
        return false;
    }

    MatchGrid& grid = GetGrid(unitGrid);
    grid.Swap(from, to);

    // The moved unit still carries the sort order of its old row. With 12 against 25 in front, the
    // gap of 13 lets it overtake; a gap of 10 does not. In the front row there is no cell ahead,
    // `GetUnit` gives an unoccupied one, and the swap is skipped.
    const Vector2i front = to + Vector2i::Down;
    const MatchUnit& moved = grid.GetUnit(to);
    const MatchUnit& inFront = grid.GetUnit(front);
    if (moved.occupied && inFront.occupied && inFront.sortOrder - moved.sortOrder > kOvertakingSortOrderGap) {
        grid.Swap(to, front);
    }
    return HasMatches(grid, to.x);
}

bool MatchFinder::WillMatchBecauseAdd(MatchGrid& grid, Vector2i pos, UnitElement preferElement) {
    grid.SetMatchable(pos, preferElement);
    const bool willMatch = std::ranges::any_of(
        FindMatches(grid, pos.x), [pos](const Match& match) { return Contains(match.coordsInvolved, pos); });
    grid.Remove(pos);
    return willMatch;
}

bool MatchFinder::WillMatchAfterDelete(MatchGrid& grid, Vector2i deleted) {
    const int x = deleted.x;
    const int top = grid.paddedSizeY() - 1;

    // The deleted cell goes to the top, where it matches nothing, and the column closes up.
    for (int y = deleted.y; y < top; ++y) {
        // With B deleted from A B C D, the column reads A C D B during the search. The positions
        // stored in the cells travel along and are right again once the swaps are undone.
        std::swap(grid.At({x, y}), grid.At({x, y + 1}));
    }
    const bool couldMatch = std::exchange(grid.At({x, top}).canMatch, false);

    const bool willMatch = HasMatches(grid, x);

    // Must come before the swaps back, while the deleted cell is still at the top.
    grid.At({x, top}).canMatch = couldMatch;
    for (int y = top; y > deleted.y; --y) {
        std::swap(grid.At({x, y}), grid.At({x, y - 1}));
    }
    return willMatch;
}

std::optional<MatchFinder::Move> MatchFinder::GetFirstMoveThatMatches(MatchGrid& grid) {
    std::vector<Vector2i> pickups;
    std::vector<Vector2i> drops;
    grid.GetAllPossibleMoves(pickups, drops);

    for (const Vector2i pickup : pickups) {
        for (const Vector2i drop : drops) {
            // A column can offer both a pickup and a drop, but a move has to leave its column.
            if (drop.x != pickup.x && WillMatchAfterMove(grid, pickup, drop)) {
                return Move{pickup, drop};
            }
        }
    }
    return std::nullopt;
}

std::optional<Vector2i> MatchFinder::GetFirstDeleteThatMatches(MatchGrid& grid) {
    for (const Vector2i cell : grid.GetDeletables()) {
        if (WillMatchAfterDelete(grid, cell)) {
            return cell;
        }
    }
    return std::nullopt;
}

}  // namespace grix
