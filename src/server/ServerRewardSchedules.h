#pragma once

#include <cstdint>

namespace grix {

class GameConfig;
struct PlayerStateDto;

/// The reward schedules that this back end hands out with the player's state.
namespace ServerRewardSchedules {

/// The daily login reward's schedule, with the period of the moment: a new one from the current slot when there is
/// none or the last has ended. The client asks for a schedule only once a period that it holds has ended, so a new
/// player gets the first one with the state. Nothing without a config that has the login scheduler.
void HandOut(PlayerStateDto& player, const GameConfig* content, int64_t nowMs);

}  // namespace ServerRewardSchedules

}  // namespace grix
