#pragma once

#include <memory>
#include <optional>

#include "battle/definitions/levels/Level.h"
#include "tools/headless/ReplayValidator2.h"

namespace grix {

struct GameEndData;
struct LocationConfig;
struct ReplayData;

/// The outcome of one headless battle: how it ended, how long it took, and what it recorded.
struct LevelTestResult {
    /// Unset while the battle has not ended.
    std::shared_ptr<GameEndData> gameResult;
    bool validationDone = false;
    const Level* level = nullptr;
    /// The encounter has a level that asks for more than one player colour.
    bool levelOk = false;
    const LocationConfig* location = nullptr;
    std::shared_ptr<ReplayData> replay;
    int endTurn = 0;
    /// The longest run of the player's turns that began before an enemy board without a foe while the enemy had
    /// health left (`EmptyBoardWatch`): how long the player hit the back line waiting for the next wave.
    int longestEmptyBoardRun = 0;
    /// The battle ended in a caught programming error.
    bool crash = false;
    /// The wall-clock limit ended the play before the battle ended: its replay stops short and is never validated.
    bool timedOut = false;
    /// Of the wall clock.
    int64_t timeMs = 0;
    // The caller's
    int teamPower = 0;
    int enemyTeamPower = 0;
    /// A copy of the encounter's.
    std::optional<LevelPowerScale> powerScale;
    ReplayValidator2::ValidationResult validationResult;
};

}  // namespace grix
