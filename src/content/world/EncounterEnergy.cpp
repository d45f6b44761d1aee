/*
 * Waives the energy only while three things hold together: the location is the standard first one
 * by address, the index is 0, and completedOnce is false.
 */
#include "content/world/EncounterEnergy.h"

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"

namespace grix::EncounterEnergy {

int GetCost(const GameConfig& gameConfig, const LocationConfig& location, int encounterIndex, bool completedOnce) {
    const bool firstBattle =
        &location == gameConfig.standardLocations.firstLocation && encounterIndex == 0 && !completedOnce;
    return firstBattle ? 0 : location.GetEnergyCost(encounterIndex);
}

}  // namespace grix::EncounterEnergy
