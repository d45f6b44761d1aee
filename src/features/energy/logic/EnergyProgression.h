#pragma once

#include <memory>

#include "base/DateTime.h"
#include "services/sync/IAmInterestedInServerActivity.h"

namespace grix {

class GameConfig;
class IEnergySynchronizer;
class UserProgressionData;

/// The logic over the player's energy: every answer of the server re-bases the client's prediction, and the developer
/// operations change the energy on the client and the server alike. The server has the last word.
class EnergyProgression : public IAmInterestedInServerActivity {
public:
    EnergyProgression(UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                      std::unique_ptr<IEnergySynchronizer> energySynchronizer);
    ~EnergyProgression() override;

    void OnServerActivity(DateTime clientUtcNow) override;

    /// Tells the server first, then adds the amount locally; negative amounts remove.
    void Cheat_Energy(int energyAmount);
    /// Up to the maximum of the hero's level; an energy above it gives a negative change.
    void Cheat_RefillEnergy();
    void Cheat_ClearAllEnergy();

private:
    UserProgressionData& userProgressionData;
    std::unique_ptr<IEnergySynchronizer> energySynchronizer;
};

}  // namespace grix
