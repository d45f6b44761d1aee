#include "battle/ai/TwoStepBot.h"

#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

TwoStepBot::TwoStepBot(const AiConfig& aiConfig, Board& board, GameLogic& gameLogic, bool disableWalls, int sliceCount)
    : board(board),
      gameLogic(gameLogic),
      moveSetGenerator(&aiConfig, board, gameLogic, false, true, disableWalls, aiConfig.useUnitScoreOverrides,
                       sliceCount) {}

float TwoStepBot::PollSeconds() {
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - lastPoll).count();
    lastPoll = now;
    return seconds;
}

bool TwoStepBot::StepCalculate() {
    if (currentMoves) {
        const PossibleMove& first = currentMoves->moves.front();
        if (first.reinforce || first.spell) {
            return true;
        }
        if (board.GetUnit(first.pos) != nullptr && (!first.IsMove() || DropCell(first) || freshPlan)) {
            return true;
        }
        // The unit that the plan wants is gone, or its column has no room left for it: think again. A plan straight
        // from the search is played as it stands, since searching the same board again would find it again.
        currentMoves.reset();
        didPickup = false;
        return false;
    }

    if (moveSetGenerator.IsCalculating()) {
        searchFoundNothing = false;
        moveSetGenerator.UpdateCalculating(PollSeconds());
        // A plan stored now is played from the next call; nothing at all has the turn ended.
        return searchFoundNothing;
    }

    PollSeconds();
    moveSetGenerator.CalculateBestMoveSetAsync(gameLogic.GetNumMovesLeft(), [this](std::optional<ScoredMoveSet> best) {
        if (best && !best->moves.empty()) {
            currentMoves = std::move(best);
            freshPlan = true;
        } else {
            searchFoundNothing = true;
        }
    });
    return false;
}

std::optional<GameAction> TwoStepBot::GetNextAction() {
    const Side side = board.side;
    if (!currentMoves) {
        GrixLogger::LogError("WHAT, no possible moves? BOT FAILING, ARRGHT VRRSZPLSRRSZZZzzzt.. (ending turn)!");
        return GameAction(side, GameActionType::EndTurn, {0, 0}, 0, UnitElement::NONE);
    }

    const PossibleMove move = currentMoves->moves.front();
    freshPlan = false;
    GameAction action;
    if (move.reinforce) {
        action = GameAction(side, GameActionType::Reinforce, {0, 0}, 0, UnitElement::NONE);
    } else if (move.spell) {
        action = GameAction(side, GameActionType::SkillActivate, {0, 0}, move.index, UnitElement::NONE);
    } else if (move.delete_) {
        const Unit* unit = board.GetUnit(move.pos);
        action = GameAction(side, GameActionType::Delete, move.pos, unit != nullptr ? unit->id : -1, UnitElement::NONE);
    } else if (!didPickup) {
        const Unit* unit = board.GetUnit(move.pos);
        didPickup = true;
        return GameAction(side, GameActionType::Select, move.pos, unit != nullptr ? unit->id : -1, UnitElement::NONE);
    } else {
        action = GameAction(side, GameActionType::Drop, DropCell(move).value_or(move.target), 0, UnitElement::NONE);
        didPickup = false;
    }

    currentMoves->moves.erase(currentMoves->moves.begin());
    if (currentMoves->moves.empty()) {
        currentMoves.reset();
    }
    return action;
}

std::optional<Vector2i> TwoStepBot::DropCell(const PossibleMove& move) const {
    const Unit* unit = board.GetUnit(move.pos);
    // A drop onto the back line pushes the unit there on; the battle takes that.
    if (move.target.y >= board.size().y) {
        return move.target;
    }
    const Unit* occupant = board.GetUnit(move.target);
    if (occupant == nullptr || occupant == unit) {
        return move.target;
    }
    // The search's grid foresaw the board after the plan's first move only roughly: the cell has been taken since.
    return board.GetFirstEmptySlotInColumnThatCanFitUnit(move.target.x, unit, false);
}

void TwoStepBot::OnActionRefused(const GameAction& action) {
    // A spell refused for lack of targets would otherwise be proposed again at every search of the turn.
    if (action.type == GameActionType::SkillActivate) {
        moveSetGenerator.RefuseSpellThisTurn(action.value);
    }
    currentMoves.reset();
    didPickup = false;
}

}  // namespace grix
