#pragma once

#include <cstdint>
#include <string>

namespace grix {

class ServerDatabase;
struct PlayerStateDto;

/// The stored player states. A state always holds every section of its hero, empty where nothing is known: the
/// client wipes what a state with a hero leaves out.
namespace PlayerStates {

/// A new player: level 1, every section there and empty.
PlayerStateDto NewPlayer();

/// Fills in the sections that a stored state lacks.
void MakeWhole(PlayerStateDto& player);

/// Throws std::runtime_error for a user without a state.
PlayerStateDto Load(ServerDatabase& database, const std::string& userId);
void Save(ServerDatabase& database, const std::string& userId, const PlayerStateDto& player);

/// The player's game time at `nowMs`: with cheats allowed, moved on by the clock offset that a developer's time
/// travel set for the player.
int64_t GameTimeMs(const PlayerStateDto& player, int64_t nowMs, bool cheatsAllowed);

}  // namespace PlayerStates

}  // namespace grix
