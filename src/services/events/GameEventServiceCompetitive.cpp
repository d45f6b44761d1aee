// The events of PvP, leaderboards, the hero challenge, live events and the crusade, bounty and treasure-cave modes.

#include "messages/requests/events/CompetitiveRequests.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/LiveEventResponses.h"
#include "messages/responses/PvpResponses.h"
#include "services/events/GameEventService.h"

namespace grix {
namespace {

// Turns each gameplay call into one named event: the arguments are packed into a request object, a
// settings value is chosen, and both go to SendGameEvent or SendGameEvent2 with the callback. The
// methods return void, so a result can come back only through that callback, and those that pass
// nullptr give the caller no answer. The template argument names the response type the callback
// receives; without it SendGameEvent takes a raw callback, and SendGameEvent2 takes an empty one.
// Nothing is checked or stored here, so ids, indexes and lists go out as given. kUrgent sets only
// the second settings flag.
const GameEventService::GameEventSettings kUrgent(false, true);

}  // namespace

// The number in the event name and leaguesVersion are separate things: one is fixed here, the
// other is a value in the request that the caller supplies. The callback is a by-value parameter
// that is moved into the send, so no code added after the send may use it.
void GameEventService::GetPvps(const std::string& leaguesVersion, EventCallback<GetPvpEncountersResponseDto> callback) {
    SendGameEvent<GetPvpEncountersResponseDto>(
        "GET_PVPS_3", GetPvpEncountersRequestDto{.leaguesVersion = leaguesVersion}, kUrgent, std::move(callback));
}

// Uses the form of SendGameEvent that takes no request object, so the caller cannot say which tier
// it means. The season end claim below works the same way and has the same response type, so one
// handler can serve both.
void GameEventService::ClaimPvpTierUpReward(EventCallback<ClaimPvpRewardResponseDto> callback) {
    SendGameEvent<ClaimPvpRewardResponseDto>("CLAIM_PVP_TIER_REWARD_3", kUrgent, std::move(callback));
}

void GameEventService::ClaimPvpSeasonEndReward(EventCallback<ClaimPvpRewardResponseDto> callback) {
    SendGameEvent<ClaimPvpRewardResponseDto>("CLAIM_PVP_SEASON_END_REWARD_2", kUrgent, std::move(callback));
}

void GameEventService::ClaimNextPvpPeriodResult(EventCallback<ClaimPvpPeriodRewardResponseDto> callback) {
    SendGameEvent<ClaimPvpPeriodRewardResponseDto>("CLAIM_PVP_PERIOD_RESULT", kUrgent, std::move(callback));
}

// The counterpart of the PvP period claim for a named leaderboard. The id is needed because there
// can be several leaderboards, but the caller still cannot choose which period is claimed.
void GameEventService::ClaimNextPeriodResult(const std::string& leaderboardId,
                                             EventCallback<ClaimPeriodResultResponseDto> callback) {
    SendGameEvent<ClaimPeriodResultResponseDto>("CLAIM_PERIOD_RESULT",
                                                ClaimPeriodResultRequestDto{.leaderboardId = leaderboardId}, kUrgent,
                                                std::move(callback));
}

// The reward is addressed by leaderboard and by reward schedule together. Both ids are strings, so
// swapping them at a call site still compiles and sends the wrong pair.
void GameEventService::ClaimLeaderboardReward(const std::string& leaderboardId, const std::string& rewardScheduleId,
                                              EventCallback<ClaimLeaderboardRewardResponseDto> callback) {
    SendGameEvent<ClaimLeaderboardRewardResponseDto>(
        "CLAIM_LEADERBOARD_REWARD",
        ClaimLeaderboardRewardRequestDto{.leaderboardId = leaderboardId, .rewardScheduleId = rewardScheduleId}, {},
        std::move(callback));
}

// The empty braces fill the settings position and leave it at its defaults, whereas the period
// claim above asks for kUrgent.
void GameEventService::GetLeaderboardState(const std::string& leaderboardId,
                                           EventCallback<GetLeaderboardStateResponseDto> callback) {
    SendGameEvent<GetLeaderboardStateResponseDto>("GET_LEADERBOARD_STATE",
                                                  GetLeaderboardStateRequestDto{.leaderboardId = leaderboardId}, {},
                                                  std::move(callback));
}

// What the methods call a hero challenge is a bout or a PvP tournament in the event names. To
// follow this call further, search for GET_BOUT_OPPONENTS, not for the method's name.
void GameEventService::GetHeroChallengeOpponents(const std::string& liveEventId,
                                                 EventCallback<GetBoutOpponentsResponseDto> callback) {
    SendGameEvent<GetBoutOpponentsResponseDto>(
        "GET_BOUT_OPPONENTS", GetBoutOpponentsRequestDto{.liveEventId = liveEventId}, {}, std::move(callback));
}

void GameEventService::GetHeroChallengeState(const std::string& liveEventId,
                                             EventCallback<GetHeroChallengeStateResponseDto> callback) {
    SendGameEvent<GetHeroChallengeStateResponseDto>(
        "GET_PVP_TOURNAMENT_RUN", GetHeroChallengeStateRequestDto{.liveEventId = liveEventId}, {}, std::move(callback));
}

// The opponent is picked by position and not by id, so the number has meaning only against the
// same ordering of opponents that the receiver uses. An index of 2 is sent as 2, with no shift and
// no range check.
void GameEventService::SelectHeroChallengeOpponent(const std::string& liveEventId, int opponentIndex,
                                                   EventCallback<SelectBoutOpponentResponseDto> callback) {
    SendGameEvent<SelectBoutOpponentResponseDto>(
        "SELECT_BOUT_OPPONENT",
        SelectBoutOpponentRequestDto{.liveEventId = liveEventId, .opponentIndex = opponentIndex}, {},
        std::move(callback));
}

// Sends the whole list of units, not the difference from an earlier lineup. An empty list is still
// sent, and nullptr means the caller is not told through this method whether the change was
// accepted.
void GameEventService::UpdateHeroChallengeLineup(const std::string& liveEventId,
                                                 const std::vector<std::string>& unitIds) {
    SendGameEvent("UPDATE_PVP_TOURNAMENT_LINEUP",
                  UpdateHeroChallengeLineupRequestDto{.liveEventId = liveEventId, .unitIds = unitIds}, {}, nullptr);
}

// Spells travel in an event of their own, so changing both units and spells takes two calls, each
// of which can succeed or fail without the other.
void GameEventService::UpdateHeroChallengeLineupSpell(const std::string& liveEventId,
                                                      const std::vector<std::string>& spellItemIds) {
    SendGameEvent("UPDATE_PVP_TOURNAMENT_LINEUP_SPELLS",
                  UpdateHeroChallengeLineupSpellsRequestDto{.liveEventId = liveEventId, .spellItemIds = spellItemIds},
                  {}, nullptr);
}

void GameEventService::ClaimHeroChallengeBout(const std::string& liveEventId, const std::string& encounterSetId) {
    SendGameEvent("CLAIM_BOUT", ClaimBoutRequestDto{.liveEventId = liveEventId, .encounterSetId = encounterSetId}, {},
                  nullptr);
}

// All ids go into a single request, so asking for three live events is one send and not three. An
// empty vector gets no special treatment: the event still goes out, with an empty list.
void GameEventService::GetLiveEvents(const std::vector<std::string>& liveEventIds,
                                     EventCallback<GetLiveEventsResponseDto> callback) {
    SendGameEvent<GetLiveEventsResponseDto>("GET_LIVE_EVENTS", GetLiveEventsRequestDto{.liveEventIds = liveEventIds},
                                            kUrgent, std::move(callback));
}

void GameEventService::StartLiveEvent(const std::string& liveEventId,
                                      EventCallback<StartLiveEventResponseDto> callback) {
    SendGameEvent<StartLiveEventResponseDto>("START_LIVE_EVENT_2", StartLiveEventRequestDto{.liveEventId = liveEventId},
                                             {}, std::move(callback));
}

// The callback is a raw one, so no response type is named here and the caller has to interpret
// what it receives.
void GameEventService::ClaimLiveEvent(const std::string& liveEventId, EventCallbackRaw callback) {
    SendGameEvent("CLAIM_LIVE_EVENT", ClaimLiveEventRequestDto{.liveEventId = liveEventId}, {}, std::move(callback));
}

void GameEventService::ClaimScoreReward(const std::string& liveEventId, const std::string& scoreTierRewardId,
                                        EventCallback<ClaimScoreRewardResponseDto> callback) {
    SendGameEvent<ClaimScoreRewardResponseDto>(
        "CLAIM_SCORE_TIER_REWARD",
        ClaimScoreRewardRequestDto{.liveEventId = liveEventId, .scoreTierRewardId = scoreTierRewardId}, {},
        std::move(callback));
}

// Sends one event however many tiers it covers: with toTier 4 there is a single request holding 4,
// not four claims. Which tiers up to that number are paid out is for the receiver to decide.
void GameEventService::ClaimAllScoreRewards(const std::string& liveEventId, const std::string& scoreTierRewardId,
                                            int toTier, EventCallback<ClaimAllScoreRewardsResponseDto> callback) {
    SendGameEvent<ClaimAllScoreRewardsResponseDto>(
        "CLAIM_ALL_SCORE_TIER_REWARDS",
        ClaimAllScoreRewardRequestDto{
            .liveEventId = liveEventId, .scoreTierRewardId = scoreTierRewardId, .toTier = toTier},
        {}, std::move(callback));
}

void GameEventService::ClaimClaimableReward(const std::string& liveEventId, const std::string& rewardId,
                                            EventCallback<ClaimRewardResponseDto> callback) {
    SendGameEvent<ClaimRewardResponseDto>("CLAIM_REWARD",
                                          ClaimRewardRequestDto{.liveEventId = liveEventId, .rewardId = rewardId}, {},
                                          std::move(callback));
}

// A value may be absent, which differs from an empty string. With one key set to "1" and another
// to nullopt, both entries are handed over in the data field, the second without a value. Several
// properties can go in one call although the event name is singular.
void GameEventService::SetLiveEventProperties(const std::string& liveEventId,
                                              const OrderedMap<std::string, std::optional<std::string>>& properties,
                                              EmptyEventCallback callback) {
    SendGameEvent2("SET_LIVE_EVENT_PROPERTY",
                   SetLiveEventPropertyRequestDto{.liveEventId = liveEventId, .data = properties}, {},
                   std::move(callback));
}

// The cheat argument becomes a settings flag and is not part of the request. With cheat true and
// guildDonationLevel 3, the request holds the id and 3, and the settings are (true, true). With
// cheat false the settings equal kUrgent.
void GameEventService::StartCrusade(const std::string& crusadeProgressId, bool cheat, int guildDonationLevel,
                                    EventCallback<StartCrusadeResponseDto> callback) {
    SendGameEvent<StartCrusadeResponseDto>(
        "START_CRUSADE_2",
        StartCrusadeRequestDto{.crusadeProgressId = crusadeProgressId, .guildDonationLevel = guildDonationLevel},
        GameEventSettings(cheat, true), std::move(callback));
}

void GameEventService::UpdateCrusadeLinup(const std::string& crusadeProgressId, const std::vector<std::string>& units) {
    SendGameEvent("UPDATE_CRUSADE_LINEUP_2",
                  UpdateCrusadeLineupRequestDto{.crusadeProgressId = crusadeProgressId, .units = units}, {}, nullptr);
}

void GameEventService::ClaimCrusadeSetReward(const std::string& crusadeProgressId,
                                             EventCallback<ClaimCrusadeSetRewardResponseDto> callback) {
    SendGameEvent<ClaimCrusadeSetRewardResponseDto>(
        "CLAIM_CRUSADE_SET_REWARD_2", ClaimCrusadeSetRewardRequestDto{.crusadeProgressId = crusadeProgressId}, kUrgent,
        std::move(callback));
}

// Only the first settings flag is given, so the second keeps its default, unlike in StartCrusade.
// There is no callback either, so the caller cannot read the outcome of the spin here.
void GameEventService::ClaimCrusadeSpin(const std::string& crusadeProgressId, bool cheat) {
    SendGameEvent("CLAIM_CRUSADE_SPIN_2", ClaimCrusadeSpinRequestDto{.crusadeProgressId = crusadeProgressId},
                  GameEventSettings(cheat), nullptr);
}

void GameEventService::ClaimCrusadeCreatureBoxes(const std::string& crusadeProgressId,
                                                 const std::vector<std::string>& units) {
    SendGameEvent("CLAIM_CRUSADE_CREATURE_BOXES_2",
                  ClaimCrusadeCreatureBoxesRequestDto{.crusadeProgressId = crusadeProgressId, .units = units}, {},
                  nullptr);
}

// Passes a default-built request, which picks the form of SendGameEvent that has a body, unlike
// the PvP reward claims that send none.
void GameEventService::GetBounties(EventCallback<GetBountiesResponseDto> callback) {
    SendGameEvent<GetBountiesResponseDto>("GET_BOUNTIES_2", GetBountiesRequestDto(), kUrgent, std::move(callback));
}

// The progress id is sent in the field called bountyId. The set index goes out unchanged, so 0
// stays 0.
void GameEventService::ClaimBountySetReward(int setIndex, const std::string& bountyProgressId,
                                            EventCallback<ClaimBountySetRewardResponseDto> callback) {
    SendGameEvent<ClaimBountySetRewardResponseDto>(
        "CLAIM_BOUNTY_SET_2", ClaimBountySetRequestDto{.bountyId = bountyProgressId, .setIndex = setIndex}, kUrgent,
        std::move(callback));
}

// The request fields are in another order than the parameters because designated initializers must
// follow the order of declaration in the struct. Tier and set are both ints, so a swap compiles:
// (id, 2, 5) must end up as tierIndex 2 and setIndex 5.
void GameEventService::ClaimTreasureCavesSet(const std::string& treasureCaveProgressId, int tier, int set,
                                             EventCallback<ClaimTreasureCavesSetResponseDto> callback) {
    SendGameEvent<ClaimTreasureCavesSetResponseDto>(
        "CLAIM_TREASURE_CAVES_SET_REWARD_2",
        ClaimTreasureCavesSetRequestDto{
            .tierIndex = tier, .setIndex = set, .treasureCaveProgressId = treasureCaveProgressId},
        kUrgent, std::move(callback));
}

// Here cheat comes last, after the callback, while StartCrusade takes it before. As there, it only
// changes the settings, so a cheat run and a normal run send the same request.
void GameEventService::SimulateTreasureCavesRun(const std::string& treasureCaveProgressId,
                                                const std::string& liveEventId,
                                                EventCallback<SimulateTreasureCavesRunResponseDto> callback,
                                                bool cheat) {
    SendGameEvent<SimulateTreasureCavesRunResponseDto>(
        "SIMULATE_TREASURE_CAVES_RUN",
        SimulateTreasureCavesRunRequestDto{.treasureCaveProgressId = treasureCaveProgressId,
                                           .liveEventId = liveEventId},
        GameEventSettings(cheat, true), std::move(callback));
}

}  // namespace grix
