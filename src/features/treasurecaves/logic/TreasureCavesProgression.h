#pragma once

#include <memory>
#include <string>

#include "base/Tracked.h"
#include "progress/caves/TreasureCaveProgressionData.h"

namespace grix {

class GameConfig;
class GameEventService;
class UserProgression;
class UserProgressionData;
struct LiveEventProgressionData;

/// Claims the harvest of a treasure cave's completed set on the server and applies the claim to the cave; also the
/// mode's developer cheats.
class TreasureCavesProgression : public Tracked {
public:
    TreasureCavesProgression(UserProgression& userProgression, GameEventService& gameEventService,
                             const GameConfig& gameConfig);

    /// The callback runs exactly once: with "NOT_ALLOWED" for a set that is not complete, else with the server's
    /// answer. The reward goes into the inbox, from which the caller claims it.
    void ClaimSet(TreasureCaveProgressionData& cave, TreasureCaveProgressionData::ErrorCallback callback);
    bool IsClaimingSet() const { return isClaimingSet; }

    // Developer cheats

    /// The shared attempts of all caves for an empty id, else the cave's own.
    void Cheat_ResetCooldowns(const std::string& treasureCaveProgressId);
    void Cheat_ResetEnergy();
    void Cheat_ResetProgressLaneCooldown(const std::string& treasureCaveProgressId);
    void Cheat_SetServerState(const TreasureCaveProgressionData& cave);
    void Cheat_SetTier(TreasureCaveProgressionData& cave, int tierIndex);
    void Cheat_SetSet(TreasureCaveProgressionData& cave, int setIndex);
    void Cheat_SetSetEncounter(TreasureCaveProgressionData& cave, int encounterIndex);

private:
    UserProgressionData& userProgressionData;
    GameEventService& gameEventService;
    const GameConfig& gameConfig;
    bool isClaimingSet = false;
};

}  // namespace grix
