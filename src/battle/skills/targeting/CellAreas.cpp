/*
 * Does the integer arithmetic for rectangles, centred spans and distances on the cell grid,
 * without a look at any board.
 */
#include "battle/skills/targeting/CellAreas.h"

#include <cstdlib>

namespace grix {

CellList CellAreas::Of(Vector2i anchor, Vector2i size) {
    CellList cells;
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            cells.push_back(anchor + Vector2i(i, j));
        }
    }
    return cells;
}

int CellAreas::GetLowerReach(int length) {
    // Lengths 3 and 4 both give 1: the 4 has its spare cell on the higher side.
    return length / 2 + length % 2 - 1;
}

int CellAreas::GetSpanStart(int center, int length) {
    return center - GetLowerReach(length);
}

int CellAreas::GetManhattanDistance(Vector2i from, Vector2i to) {
    return std::abs(from.x - to.x) + std::abs(from.y - to.y);
}

}  // namespace grix
