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

    Board& board;
    GameLogic& gameLogic;
    std::optional<ScoredMoveSet> currentMoves;
    ThreadedScoredMoveSetGenerator moveSetGenerator;
    bool didPickup = false;
    /// The last search completed without any set.
    bool searchFoundNothing = false;
    std::chrono::steady_clock::time_point lastPoll;
};

}  // namespace grix
