#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "content/GameMode.h"

namespace grix {

/// The battles that were started during this run and that the server has not yet answered for.
struct ActiveGameRounds {
    struct GameRound {
        GameMode gameMode = GameMode::Campaign;
        /// Client time.
        DateTime startTime;
    };

    /// Every round counts as one of the guild challenge, the only mode that shows a pending match.
    void Start(std::string_view gameRoundId, DateTime startTime);
    void End(std::string_view gameRoundId);
    const GameRound* GetActiveGameRoundForGameMode(GameMode gameMode) const;

private:
    OrderedMap<std::string, GameRound> gameRounds;
};

}  // namespace grix
