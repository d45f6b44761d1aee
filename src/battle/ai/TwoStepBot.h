#pragma once

#include <chrono>
#include <optional>

#include "battle/ai/Bot.h"
#include "battle/ai/ThreadedScoredMoveSetGenerator.h"

namespace grix {

/// The real battle AI: it runs the threaded move search and plays the best sequence out, a pick-up and a drop for each
/// move, searching anew once the plan is used up or no longer fits the board.
class TwoStepBot final : public Bot {
public:
    /// `sliceCount` 0 takes the device's.
    TwoStepBot(const AiConfig& aiConfig, Board& board, GameLogic& gameLogic, bool disableWalls, int sliceCount = 0);

    bool StepCalculate() override;
    std::optional<GameAction> GetNextAction() override;
    void SetAllowSunBurst(bool allow) override { moveSetGenerator.SetAllowSunBurst(allow); }
    void OnActionRefused(const GameAction& action) override;

    bool IsSearching() const { return moveSetGenerator.IsCalculating(); }
    const std::optional<ScoredMoveSet>& GetPlan() const { return currentMoves; }

private:
    /// Real seconds since the last poll, by which the search's time limits count.
    float PollSeconds();
    /// Where the unit of a move can land now: the planned cell while it is free, else the cell that the unit would
    /// land on in the same column, or none when the column has no room for it.
    std::optional<Vector2i> DropCell(const PossibleMove& move) const;

    Board& board;
    GameLogic& gameLogic;
    std::optional<ScoredMoveSet> currentMoves;
    ThreadedScoredMoveSetGenerator moveSetGenerator;
    bool didPickup = false;
    /// No action has been taken from the plan since the search delivered it.
    bool freshPlan = false;
    /// The last search completed without any set.
    bool searchFoundNothing = false;
    std::chrono::steady_clock::time_point lastPoll;
};

}  // namespace grix
