#pragma once

#include <optional>

#include "battle/ai/Bot.h"
#include "battle/ai/TestBot.h"
#include "battle/flow/GameAction.h"

namespace grix {

class Board;
class GameLogic;

/// A newcomer slower than the easiest bot, who is still learning the board: two moves a turn where the bot makes all
/// three, chosen as the easiest bot chooses, and every third turn none at all.
class SlowNewcomer final : public Bot {
public:
    static constexpr int kMovesPerTurn = 2;
    static constexpr int kPassEvery = 3;

    SlowNewcomer(Board& board, GameLogic& gameLogic);

    bool StepCalculate() override;
    std::optional<GameAction> GetNextAction() override { return action; }
    void SetAllowSunBurst(bool /*allow*/) override {}

private:
    Board& board;
    GameLogic& gameLogic;
    TestBot bot;
    int turn = -1;
    int movesMade = 0;
    bool holding = false;
    std::optional<GameAction> action;
};

}  // namespace grix
