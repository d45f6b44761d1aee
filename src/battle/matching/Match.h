#pragma once

#include <vector>

#include "core/math/Vector2i.h"

namespace grix {

class MatchType;

/// One formation that a search has found.
struct Match {
    /// Belongs to the finder, which sets it.
    const MatchType* matchType = nullptr;
    /// In the order in which the type collected them.
    std::vector<Vector2i> coordsInvolved;
    /// The cell into which the match resolves.
    Vector2i origin{-1, 0};
};

/// What came of applying all the matches of one search to a board.
struct MatchResult {
    bool didMatch = false;
    /// The matches that earn mana: all but the merges of walls.
    int manaMatches = 0;
};

}  // namespace grix
