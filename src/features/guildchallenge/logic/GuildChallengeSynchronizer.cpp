/*
 * Turns guild challenge actions into calls on the game event service, reducing the live event
 * record to its id and unit line-ups to lists of unit ids. Most methods hand the caller's callback
 * straight on, so answers and errors reach the caller unaltered. The state fetch instead wraps its
 * callback, to keep a count of the requests still on their way.
 */
#include "features/guildchallenge/logic/GuildChallengeSynchronizer.h"

#include "messages/client/LevelPlayData.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GuildResponses.h"
#include "progress/events/LiveEventProgressionData.h"
#include "services/events/GameEventService.h"

namespace grix {

// Line-ups go out as given: nothing here checks their number or size, so the caller must do so
// first. Order is kept, so three line-ups of four units become three setups of four ids each.
void GuildChallengeSynchronizer::SetDefensiveLineup(const LiveEventProgressionData& liveEventProgressionData,
                                                    const std::vector<std::vector<UnitInfo>>& lineup,
                                                    EmptyEventCallback callback) {
    std::vector<MatchSetupDto> setups;
    setups.reserve(lineup.size());
    for (const std::vector<UnitInfo>& units : lineup) {
        MatchSetupDto& setup = setups.emplace_back();
        for (const UnitInfo& unit : units) {
            setup.lineup.push_back(unit.unitId);
        }
    }
    gameEventService.SetGuildChallengeDefensiveLineup(liveEventProgressionData.liveEventId, setups,
                                                      std::move(callback));
}

void GuildChallengeSynchronizer::ForfeitEncounter(const std::string& locationId, const std::string& gameRoundId) {
    // A forfeit is reported as a failed encounter with an empty loss record. That record is a
    // local passed by pointer, so it exists only until this method returns.
    const LevelPlayData loss = LevelPlayData::Empty(LevelPlayData::LevelEndReason::Loss);
    gameEventService.FailEncounter(locationId, &loss, nullptr, 0, gameRoundId, std::nullopt, std::nullopt,
                                   [](std::optional<CompleteEncounterResponseDto>, MaybeError) {});
}

void GuildChallengeSynchronizer::StartBattlePhase(const LiveEventProgressionData& liveEvent,
                                                  EventCallback<StartBattlePhaseResponseDto> callback) {
    gameEventService.StartTeamChallengeBattlePhase(liveEvent.liveEventId, std::move(callback));
}

void GuildChallengeSynchronizer::Cheat_SetGuildChallengeFortification(const std::string& liveEventId,
                                                                      const std::string& userId,
                                                                      const std::string& teamString, int fortification,
                                                                      EmptyEventCallback callback) {
    gameEventService.Cheat_SetGuildChallengeFortification(liveEventId, userId, teamString, fortification,
                                                          std::move(callback));
}

void GuildChallengeSynchronizer::GetGuildChallengeState(const LiveEventProgressionData& liveEvent,
                                                        EventCallback<GetGuildChallengeStateResponseDto> callback) {
    // A count, not a flag, because fetches may overlap: with two out it stands at 2, and the first
    // answer leaves 1. It goes up before the call, so even an immediate answer finds it raised.
    isFetchingGuildChallengeStateSemaphore++;
    // The synchroniser lives for the run, as the facade that holds it.
    gameEventService.GetGuildChallengeState(
        liveEvent.liveEventId, [this, callback = std::move(callback)](
                                   std::optional<GetGuildChallengeStateResponseDto> answer, MaybeError error) {
            // Lowered before the callback runs, so a callback that looks at the count or starts
            // another fetch no longer finds this one included. An error lowers it too, as does a
            // fetch made with an empty callback.
            isFetchingGuildChallengeStateSemaphore--;
            if (callback) {
                callback(std::move(answer), std::move(error));
            }
        });
}

void GuildChallengeSynchronizer::ClaimChallengeEndReward(
    const LiveEventProgressionData& liveEvent, EventCallback<ClaimTeamChallengeEndRewardResponseDto> callback) {
    gameEventService.ClaimTeamChallengeEndReward(liveEvent.liveEventId, std::move(callback));
}

// An index covers the earlier wipes as well, so claiming 3 needs no separate calls for those below
// it.
void GuildChallengeSynchronizer::ClaimWipe(const std::string& liveEventId, int wipeIndex, EmptyEventCallback callback) {
    gameEventService.ClaimGuildChallengeWipe(liveEventId, wipeIndex, std::move(callback));
}

}  // namespace grix
