#pragma once

namespace grix {

class Board;

/// The outro of a won battle: the player's units throw themselves at the enemy row by row, the enemy's back line
/// falls, the camera finds the hero, and a boss outro may follow. `GameLogic` steps it in its `VictorySequence` step.
class VictorySequence {
public:
    VictorySequence(Board& board, bool fastWin, bool showOutro);

    void FixedUpdate();
    bool IsDone() const;
    /// Whether the boss outro should start now.
    bool ShouldInitOutro() const;
    void EndOutro();
    /// Whether the enemy's back line is to fall once the running skills have ended.
    bool ShouldDestroyBaselineWhenAttacksAreFinished() const;
    void BaselineDestroyed();
    void Destroy();
};

}  // namespace grix
