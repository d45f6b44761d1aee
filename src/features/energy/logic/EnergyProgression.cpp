/*
 * Passes server activity and energy changes on to the player's energy data. The refill and clear
 * operations only work out a difference and go through Cheat_Energy, so server and client get the
 * same amount.
 */
#include "features/energy/logic/EnergyProgression.h"

#include "core/time/TimeManager.h"
#include "features/energy/logic/IEnergySynchronizer.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"

namespace grix {

EnergyProgression::EnergyProgression(UserProgressionData& userProgressionData, const GameConfig& /*gameConfig*/,
                                     std::unique_ptr<IEnergySynchronizer> energySynchronizer)
    : userProgressionData(userProgressionData), energySynchronizer(std::move(energySynchronizer)) {}

// Defined here because destroying the unique_ptr needs the full synchronizer type, which the
// header only declares.
EnergyProgression::~EnergyProgression() = default;

void EnergyProgression::OnServerActivity(DateTime clientUtcNow) {
    userProgressionData.energy.OnServerActivity(clientUtcNow);
}

void EnergyProgression::Cheat_Energy(int energyAmount) {
    energySynchronizer->Cheat_Energy(energyAmount);
    userProgressionData.energy.AddEnergy(energyAmount, TimeManager::CurrentClientTimeUtc());
}

void EnergyProgression::Cheat_RefillEnergy() {
    const EnergyProgressionData& energy = userProgressionData.energy;
    // With a maximum of 60, a current energy of 45 gives +15 and one of 70 gives -10.
    Cheat_Energy(energy.GetMaxEnergy() - energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()));
}

void EnergyProgression::Cheat_ClearAllEnergy() {
    Cheat_Energy(-userProgressionData.energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()));
}

}  // namespace grix
