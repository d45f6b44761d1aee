#pragma once

#include <string>
#include <vector>

#include "content/units/UnitInfo.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

struct ClaimTeamChallengeEndRewardResponseDto;
struct GetGuildChallengeStateResponseDto;
struct LiveEventProgressionData;
struct StartBattlePhaseResponseDto;

/// How the guild challenge reaches the server.
class IGuildChallengeSynchronizer {
public:
    virtual ~IGuildChallengeSynchronizer() = default;

    /// `callback` hears whether the server took the line-ups.
    virtual void SetDefensiveLineup(const LiveEventProgressionData& liveEventProgressionData,
                                    const std::vector<std::vector<UnitInfo>>& lineup, EmptyEventCallback callback) = 0;
    /// Gives up a battle that the player started and never finished; the answer is ignored.
    virtual void ForfeitEncounter(const std::string& locationId, const std::string& gameRoundId) = 0;
    virtual void StartBattlePhase(const LiveEventProgressionData& liveEvent,
                                  EventCallback<StartBattlePhaseResponseDto> callback) = 0;
    virtual void Cheat_SetGuildChallengeFortification(const std::string& liveEventId, const std::string& userId,
                                                      const std::string& teamString, int fortification,
                                                      EmptyEventCallback callback) = 0;
    virtual void GetGuildChallengeState(const LiveEventProgressionData& liveEvent,
                                        EventCallback<GetGuildChallengeStateResponseDto> callback) = 0;
    virtual bool IsRequestingGuildChallengeState() const = 0;
    virtual void ClaimChallengeEndReward(const LiveEventProgressionData& liveEvent,
                                         EventCallback<ClaimTeamChallengeEndRewardResponseDto> callback) = 0;
    /// Tells the server that the player has seen the wipes up to `wipeIndex`.
    virtual void ClaimWipe(const std::string& liveEventId, int wipeIndex, EmptyEventCallback callback) = 0;
};

}  // namespace grix
