#pragma once

namespace grix {

class Archive;

/// A crusade's sacrificer, as it carries over from one battle to the next.
struct SacrificerState {
    int hp = 0;
    /// -1 while it has no place on the board.
    int posX = -1;
    int attackDelay = 3;

    void Describe(Archive& archive);
    void Reset() { *this = {}; }
};

}  // namespace grix
