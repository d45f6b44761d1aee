#pragma once

#include <cstdint>

namespace grix {

class GameConfig;
struct PlayerStateDto;

namespace servertest {

/// The fewest turns in which the player's strongest line-up, as its state holds it without buffs, may deal `damage`
/// within the back end's bound of a battle's report.
int TurnsToDeal(const GameConfig& content, const PlayerStateDto& player, int64_t damage);

/// The most damage that the back end's bound lets the player's strongest line-up, as its state holds it without
/// buffs, deal in `turns`.
int64_t MostToDeal(const GameConfig& content, const PlayerStateDto& player, int turns);

}  // namespace servertest
}  // namespace grix
