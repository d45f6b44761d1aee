#pragma once

#include <cstddef>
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
/// The same, with the state already written as JSON.
void SaveText(ServerDatabase& database, const std::string& userId, const std::string& player);
/// The length of the stored state's JSON; 0 for a user without one.
size_t StoredSize(ServerDatabase& database, const std::string& userId);

}  // namespace PlayerStates

}  // namespace grix
