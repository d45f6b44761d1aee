#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "features/crusade/logic/ICrusadeSynchronizer.h"
#include "progress/crusades/CrusadeProgressionData.h"

namespace grix {

class GameConfig;
class Settings;
class UserProgression;
class UserProgressionData;

/// The crusade outside its battles: starting one, claiming a finished set, wheel spins and creature boxes, the
/// crusade line-up, and the clean-up of a crusade battle that an earlier run left unfinished. Each action changes the
/// crusade record first and then tells the server; local changes stay when the server refuses them.
class CrusadeProgression {
public:
    CrusadeProgression(UserProgression& userProgression, const GameConfig& gameConfig, const Settings& settings);

    /// Reports a crusade battle that was interrupted as a silent failure and applies what it recorded.
    void FlushOldCrusadeState();
    /// Refused with "NOT_ALLOWED" when the crusade is unknown, locked, or may not start yet and `cheatStart` is off.
    void StartNewCrusade(const std::string& crusadeProgressId, EventCallback<StartCrusadeResponseDto> callback,
                         bool cheatStart);
    static void StartNewCrusadeError(const EventCallback<StartCrusadeResponseDto>& callback,
                                     const std::string& errorMessage);
    void ClaimSetReward(const std::string& crusadeProgressId, ICrusadeSynchronizer::OnRewardClaimed onRewardClaimed);
    /// The outcome drawn comes back in `reward`; Nothing when there was no spin to use.
    bool ClaimSpin(const std::string& crusadeProgressId, CrusadeSpinReward& reward, bool cheat);
    bool ClaimCreatureBoxes(const std::string& crusadeProgressId, const std::vector<std::string>& revivedUnits);
    /// The server hears of it only when the line-up changed.
    void UpdateLineup(const std::string& crusadeProgressId, const std::vector<std::string>& units);

    // Developer cheats

    void Cheat_Reset(const std::string& crusadeProgressId);
    void Cheat_SetState(const std::string& crusadeProgressId, int tier, int set, int encounter, bool sideQuest);
    void Cheat_AddSideQuest(const std::string& crusadeProgressId);
    /// All crusades when the id is empty.
    void Cheat_ResetCooldowns(const std::string& crusadeProgressId);
    void Cheat_ResetEnergy();
    void Cheat_ResetProgressLaneCooldown(const std::string& crusadeProgressId);
    void Cheat_UseEnergy(DateTime clientNow);
    void Cheat_UseAttempt(DateTime clientNow, const std::string& crusadeProgressId);

    ICrusadeSynchronizer& GetSynchronizer() { return *crusadeSynchronizer; }

private:
    std::shared_ptr<CrusadeProgressionData> GetCrusade(const std::string& crusadeProgressId) const;

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    const Settings& settings;
    std::unique_ptr<ICrusadeSynchronizer> crusadeSynchronizer;
};

}  // namespace grix
