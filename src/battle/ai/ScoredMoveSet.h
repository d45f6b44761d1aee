#pragma once

#include <vector>

#include "core/math/Vector2i.h"

namespace grix {

/// One action that the battle AI may take: a move of a column's top unit, a withdrawal, calling reinforcements or a
/// hero spell. A plain move has none of the flags.
struct PossibleMove {
    static PossibleMove MakeMove(Vector2i pos, Vector2i target) { return {.pos = pos, .target = target}; }
    static PossibleMove MakeDelete(Vector2i pos) { return {.pos = pos, .delete_ = true}; }
    static PossibleMove MakeReinforce() { return {.reinforce = true}; }
    static PossibleMove MakeSpell(int index) { return {.spell = true, .index = index}; }

    bool IsMove() const { return !delete_ && !reinforce && !spell; }

    /// The pick-up cell of a move, or the cell of a withdrawal.
    Vector2i pos;
    /// The drop cell of a move.
    Vector2i target;
    bool delete_ = false;
    bool reinforce = false;
    bool spell = false;
    /// The spell slot.
    int index = 0;

    bool operator==(const PossibleMove&) const = default;
};

/// A sequence of actions with the points of what it makes.
struct ScoredMoveSet {
    std::vector<PossibleMove> moves;
    /// Points of the matches made.
    int score = 0;
    /// Points of the prepared shapes left on the grid.
    int prepScore = 0;
    /// Points of base units left beside matched units of their element.
    int unmatchedScore = 0;
};

}  // namespace grix
