/*
 * Declares the calls through which crusade logic reports its actions, so that CrusadeProgression
 * depends on this interface for every call after construction. Claiming a set and starting a
 * crusade take a callback for their outcome; the other calls return nothing and report no result.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/events/PlayerEventSender.h"

namespace grix {

// Forward declarations are enough, as these types appear here only as template arguments.
struct RewardResult;
struct StartCrusadeResponseDto;

/// The crusade's way to the server, which an offline stand-in could answer instead.
class ICrusadeSynchronizer {
public:
    using OnRewardClaimed = std::function<void(const MaybeError&, std::shared_ptr<RewardResult>)>;

    // Must stay virtual: CrusadeProgression owns its synchronizer through a pointer to this base
    // and deletes it that way.
    virtual ~ICrusadeSynchronizer() = default;
    virtual void ClaimSetReward(const std::string& crusadeProgressId, OnRewardClaimed onRewardClaimed) = 0;
    virtual void ClaimCrusadeSpin(const std::string& crusadeProgressId, bool cheat) = 0;
    virtual void ClaimCreatureBoxes(const std::string& crusadeProgressId,
                                    const std::vector<std::string>& revivedUnits) = 0;
    virtual void UpdateLineup(const std::string& crusadeProgressId, const std::vector<std::string>& units) = 0;
    virtual void StartNewCrusade(const std::string& crusadeProgressId, bool cheat,
                                 EventCallback<StartCrusadeResponseDto> callback) = 0;
    virtual void Cheat_ResetCrusade(const std::string& crusadeProgressId) = 0;
    virtual void Cheat_SetCrusadeData(const std::string& crusadeProgressId, int tier, int set, int encounter,
                                      bool sideQuest) = 0;
    virtual void Cheat_ResetCooldowns(const std::string& crusadeProgressId) = 0;
};

}  // namespace grix
