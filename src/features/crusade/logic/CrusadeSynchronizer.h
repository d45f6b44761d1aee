#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/crusade/logic/ICrusadeSynchronizer.h"
#include "sdk/events/PlayerEventSender.h"
#include "services/events/GameEventService.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct RewardResult;
struct StartCrusadeResponseDto;

/// Tells the server what the crusade record has done, and applies the answers that carry state.
class CrusadeSynchronizer : public ICrusadeSynchronizer, public Tracked {
public:
    CrusadeSynchronizer(GameEventService& gameEventService, UserProgressionData& userProgressionData,
                        const GameConfig& gameConfig);

    /// One claim at a time: a second one while the first is in flight is refused at once.
    void ClaimSetReward(const std::string& crusadeProgressId, OnRewardClaimed onRewardClaimed) override;
    void ClaimCrusadeSpin(const std::string& crusadeProgressId, bool cheat) override;
    void ClaimCreatureBoxes(const std::string& crusadeProgressId,
                            const std::vector<std::string>& revivedUnits) override;
    void UpdateLineup(const std::string& crusadeProgressId, const std::vector<std::string>& units) override;
    /// A start that the server confirms starts the crusade in the record with the server's reward seed.
    void StartNewCrusade(const std::string& crusadeProgressId, bool cheat,
                         EventCallback<StartCrusadeResponseDto> callback) override;
    void Cheat_ResetCrusade(const std::string& crusadeProgressId) override;
    void Cheat_SetCrusadeData(const std::string& crusadeProgressId, int tier, int set, int encounter,
                              bool sideQuest) override;
    void Cheat_ResetCooldowns(const std::string& crusadeProgressId) override;

    bool IsWaitingForClaimSetReward() const { return waitingForClaimSetReward; }

private:
    GameEventService& gameEventService;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    bool waitingForClaimSetReward = false;
};

}  // namespace grix
