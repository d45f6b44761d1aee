#pragma once

#include <initializer_list>
#include <vector>

#include "battle/matching/MatchFinder.h"

namespace grix {

/// The cells in which a generated wave may leave a match, each with the element that belongs there. Lives for one wave.
class AllowedMatches {
public:
    explicit AllowedMatches(const MatchGrid& matchGrid);

    /// Allows the matches that stand on the grid already.
    void AddExistingMatchesToAllowed(MatchGrid& matchGrid, MatchFinder& finder);
    /// Allows the columns, squares and fuses that the player has built but for one unit.
    void AddPreparedMatchesToAllowed(const MatchGrid& matchGrid);

    /// `NONE` where nothing is allowed.
    UnitElement GetElement(Vector2i cell) const { return allowed.at(IndexOf(cell)); }
    bool Allows(const Match& match) const;

private:
    /// `front` and the cell behind it hold `element`.
    void AddPreparedAround(const MatchGrid& matchGrid, Vector2i front, UnitElement element);
    void Allow(Vector2i from, std::initializer_list<Vector2i> offsets, UnitElement element);
    size_t IndexOf(Vector2i cell) const { return static_cast<size_t>(cell.x * numRows + cell.y); }

    /// The padded row included, which a match may reach.
    int numRows;
    std::vector<UnitElement> allowed;
};

}  // namespace grix
