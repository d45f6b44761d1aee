#pragma once

namespace grix {

class Board;
class GameLogic;

/// Follows one battle tick by tick and counts the player's turns that begin before an enemy board without a foe
/// while the enemy still has health: turns in which the player's attacks strike the back line unopposed, waiting for
/// the enemy's next wave. The first wave enters before the first turn, so the count starts with the turn after it.
class EmptyBoardWatch {
public:
    /// Whether the board holds an enemy that fights: a rock, a mushroom or a bomb only stands in the way.
    static bool HasFoe(const Board& board);

    void Tick(const GameLogic& logic);

    /// The longest run of such turns in a row so far.
    int Longest() const { return longest; }

private:
    int lastTurn = 0;
    int run = 0;
    int longest = 0;
};

}  // namespace grix
