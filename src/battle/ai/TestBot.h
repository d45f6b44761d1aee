#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/ai/Bot.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;
class GameLogic;
class MatchGrid;
class Matcher;
class Unit;

/// The simple bot of the easiest opponents: any move that makes a match, else a withdrawal that does, else
/// reinforcements while plenty are left, else a random move. Its choices draw from the process-wide random source, not
/// the battle's.
class TestBot final : public Bot {
public:
    struct PossibleMove {
        Unit* unit = nullptr;
        Vector2i target;
    };

    TestBot(Board& board, Matcher& matcher, GameLogic& gameLogic);
    ~TestBot() override;

    bool StepCalculate() override;
    std::optional<GameAction> GetNextAction() override { return action; }
    void SetAllowSunBurst(bool /*allow*/) override {}

private:
    void FindPossibleMoves();
    std::optional<GameAction> DecideAction();
    GameAction Act(GameActionType type, Vector2i target, int value) const;

    Board& board;
    std::unique_ptr<MatchGrid> matchGrid;
    Matcher& matcher;
    GameLogic& gameLogic;
    std::vector<PossibleMove> possibleMoves;
    std::vector<PossibleMove> matchingMoves;
    std::vector<Unit*> matchingDeletes;
    std::optional<PossibleMove> currentMove;
    bool didPickup = false;
    std::optional<GameAction> action;
};

}  // namespace grix
