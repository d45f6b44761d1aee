/*
 * Marks, cell by cell, where a match may be left standing, and judges matches against those marks.
 * Both filling methods write into the same flat list of one element per cell and take no mark
 * back, so they have to run before the first match is judged. Cells lie column by column, with the
 * padded row counted in.
 */
#include "battle/spawning/AllowedMatches.h"

#include <algorithm>

namespace grix {

AllowedMatches::AllowedMatches(const MatchGrid& matchGrid)
    : numRows(matchGrid.paddedSizeY()), allowed(matchGrid.size().x * numRows, UnitElement::NONE) {}

void AllowedMatches::AddExistingMatchesToAllowed(MatchGrid& matchGrid, MatchFinder& finder) {
    for (const Match& match : finder.FindMatches(matchGrid, MatchFinder::kWholeGrid)) {
        for (const Vector2i cell : match.coordsInvolved) {
            allowed.at(IndexOf(cell)) = matchGrid.GetUnit(cell).element;
        }
    }
}

void AllowedMatches::AddPreparedMatchesToAllowed(const MatchGrid& matchGrid) {
    for (int x = 0; x < matchGrid.size().x; ++x) {
        // Stops where the third cell would leave the grid: with 6 rows the last front is row 3,
        // whose column ends in row 5.
        for (int y = 0; y + 2 < matchGrid.size().y; ++y) {
            const MatchUnit& front = matchGrid.GetUnit(x, y);
            const MatchUnit& behind = matchGrid.GetUnit(x, y + 1);
            if (front.IsMatchableNotWall() && behind.IsMatchableNotWall() && front.element == behind.element) {
                AddPreparedAround(matchGrid, {x, y}, front.element);
            }
        }
    }
}

void AllowedMatches::AddPreparedAround(const MatchGrid& matchGrid, Vector2i front, UnitElement element) {
    const auto at = [&](int x, int y) -> const MatchUnit& { return matchGrid.GetUnit(front + Vector2i(x, y)); };
    const auto isFree = [&](int x, int y) { return !at(x, y).occupied; };
    const auto holds = [&](int x, int y) { return at(x, y).element == element; };
    const bool hasLeft = at(-1, 0).IsMatchableNotWall() && holds(-1, 0);
    const bool hasRight = at(1, 0).IsMatchableNotWall() && holds(1, 0);

    if (isFree(0, 2)) {
        Allow(front, {{0, 0}, {0, 1}, {0, 2}}, element);
    }
    if (hasLeft && isFree(-1, 1)) {
        Allow(front, {{0, 0}, {0, 1}, {-1, 0}, {-1, 1}}, element);
    }
    if (hasRight && isFree(1, 1)) {
        Allow(front, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, element);
    }

    // Two by two units of the element, with one of the next two cells filled and the other free.
    // Looking left is enough, since a block to the right comes up when the scan reaches the next
    // column.
    const bool isBlock = hasLeft && !isFree(-1, 1) && holds(-1, 1);
    if (isBlock && ((isFree(-1, 2) && holds(0, 2)) || (isFree(0, 2) && holds(-1, 2)))) {
        Allow(front, {{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {-1, 1}, {-1, 2}}, element);
    }
}

void AllowedMatches::Allow(Vector2i from, std::initializer_list<Vector2i> offsets, UnitElement element) {
    for (const Vector2i offset : offsets) {
        allowed.at(IndexOf(from + offset)) = element;
    }
}

bool AllowedMatches::Allows(const Match& match) const {
    // One cell without a mark refuses the whole match. The marked element is not compared with
    // that of the match.
    return std::ranges::none_of(match.coordsInvolved,
                                [this](Vector2i cell) { return GetElement(cell) == UnitElement::NONE; });
}

}  // namespace grix
