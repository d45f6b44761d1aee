/*
 * Forwards developer energy changes to the game event service without altering the amount.
 */
#include "features/energy/logic/EnergySynchronizer.h"

#include "services/events/GameEventService.h"

namespace grix {

void EnergySynchronizer::Cheat_Energy(int energyAmount) {
    gameEventService.Cheat_AddEnergy(energyAmount);
}

}  // namespace grix
