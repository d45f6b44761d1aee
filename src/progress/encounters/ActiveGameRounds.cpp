/*
 * Tracks started battles by round id until End removes them; a repeated Start or an unmatched End
 * is only logged.
 */
#include "progress/encounters/ActiveGameRounds.h"

#include "core/logging/GrixLogger.h"

namespace grix {

void ActiveGameRounds::Start(std::string_view gameRoundId, DateTime startTime) {
    if (!gameRounds.emplace(gameRoundId, {GameMode::TeamChallenge, startTime}).second) {
        GrixLogger::LogError("GameStarts already containing gameRoundId");
    }
}

void ActiveGameRounds::End(std::string_view gameRoundId) {
    if (!gameRounds.erase(gameRoundId)) {
        GrixLogger::LogError("Missing game round: {}", gameRoundId);
    }
}

// Returns a pointer into the map, so don't keep it after that round ends; null when no round
// matches.
const ActiveGameRounds::GameRound* ActiveGameRounds::GetActiveGameRoundForGameMode(GameMode gameMode) const {
    for (const auto& [id, round] : gameRounds) {
        if (round.gameMode == gameMode) {
            return &round;
        }
    }
    return nullptr;
}

}  // namespace grix
