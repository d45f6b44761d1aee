#pragma once

namespace grix {

class GameConfig;
struct LocationConfig;

namespace EncounterEnergy {

/// What starting an encounter of a campaign location costs, as the device shows and spends it and the back end takes
/// it: the location's energy for the encounter, but nothing for the game's first battle, the first location's first
/// encounter, until the player has won it once.
int GetCost(const GameConfig& gameConfig, const LocationConfig& location, int encounterIndex, bool completedOnce);

}  // namespace EncounterEnergy
}  // namespace grix
