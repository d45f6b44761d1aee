/*
 * Wraps a TestBot that chooses the moves, and ends the turn in its place once the quota is used up
 * or the turn is one to pass.
 */
#include "support/tools/SlowNewcomer.h"

#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"

namespace grix {

SlowNewcomer::SlowNewcomer(Board& board, GameLogic& gameLogic)
    : board(board), gameLogic(gameLogic), bot(board, gameLogic.GetMatcher(), gameLogic) {}

bool SlowNewcomer::StepCalculate() {
    if (gameLogic.GetTurn() != turn) {
        turn = gameLogic.GetTurn();
        movesMade = 0;
    }
    // A move is a pick-up and its drop, which are never parted.
    const bool passing = turn % kPassEvery == kPassEvery - 1 || movesMade >= kMovesPerTurn;
    // Turns 2, 5 and 8 pass, as 2 % 3 == 2. A held unit delays the end until its drop.
    if (passing && !holding) {
        action = GameAction(board.side, GameActionType::EndTurn, {0, 0}, -1, UnitElement::NONE);
        return true;
    }
    bot.StepCalculate();
    action = bot.GetNextAction();
    holding = action && action->type == GameActionType::Select;
    if (action && !holding) {
        movesMade += 1;
    }
    return true;
}

}  // namespace grix
