#pragma once

#include <vector>

#include "base/Enum.h"
#include "battle/definitions/TileHighlightConfig.h"
#include "core/math/Vector2i.h"

namespace grix {

class Archive;

/// One move that a tutorial makes the player do, or that the timed hint suggests. Showing it writes the cells that a
/// search found, and the type, back into it.
struct ForcedMove {
    GRIX_NESTED_ENUM(Type, Move, Delete, Reinforce, EndTurn, SoftMove);

    Type type = Type::Move;
    /// From 1.
    int turn = 0;
    /// From 1, within the turn.
    int move = 0;
    /// On the player's board.
    Vector2i fromPosition;
    Vector2i toPosition;
    /// The cells are found by a board search when shown.
    bool dynamic = false;
    /// Above 0: the battle AI picks the move, looking this many moves ahead.
    int superDynamicMoves = 0;
    std::vector<TileHighlightConfig> highlightedTiles;

    void Describe(Archive& archive);
};

}  // namespace grix
