#pragma once

#include <atomic>

namespace grix {

/// What the scenes hand one another across a scene load, and the process-wide switches of a battle's start.
namespace GlobalGameData {

/// Set by the headless testers while their battle runs: the battle AI then runs its first worker's move search on the
/// calling thread.
inline std::atomic<bool> testMode = false;

/// Raised by the battle AI's workers when one of them fails. When the battle's result is decided, the battle scene
/// uploads the replay and the logs, and clears it.
inline std::atomic<bool> uploadThreadErrorLogsAfterBattle = false;

/// A replay plays only the player's actions, and the enemy's bot plays its side.
inline bool enemyBotInsteadOfReplay = false;

}  // namespace GlobalGameData

}  // namespace grix
