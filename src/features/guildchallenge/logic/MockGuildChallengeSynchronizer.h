#pragma once

#include "features/guildchallenge/logic/IGuildChallengeSynchronizer.h"

namespace grix {

/// Stands in for the server when playing without one: nothing is sent and no callback runs.
class MockGuildChallengeSynchronizer : public IGuildChallengeSynchronizer {
public:
    void SetDefensiveLineup(const LiveEventProgressionData& /*liveEventProgressionData*/,
                            const std::vector<std::vector<UnitInfo>>& /*lineup*/,
                            EmptyEventCallback /*callback*/) override {}
    void ForfeitEncounter(const std::string& /*locationId*/, const std::string& /*gameRoundId*/) override {}
    void StartBattlePhase(const LiveEventProgressionData& /*liveEvent*/,
                          EventCallback<StartBattlePhaseResponseDto> /*callback*/) override {}
    void Cheat_SetGuildChallengeFortification(const std::string& /*liveEventId*/, const std::string& /*userId*/,
                                              const std::string& /*teamString*/, int /*fortification*/,
                                              EmptyEventCallback /*callback*/) override {}
    void GetGuildChallengeState(const LiveEventProgressionData& /*liveEvent*/,
                                EventCallback<GetGuildChallengeStateResponseDto> /*callback*/) override {}
    bool IsRequestingGuildChallengeState() const override { return false; }
    void ClaimChallengeEndReward(const LiveEventProgressionData& /*liveEvent*/,
                                 EventCallback<ClaimTeamChallengeEndRewardResponseDto> /*callback*/) override {}
    void ClaimWipe(const std::string& /*liveEventId*/, int /*wipeIndex*/, EmptyEventCallback /*callback*/) override {}
};

}  // namespace grix
