// The events of guilds, the guild boss and the guild challenge. Those that need an answer at once are player events.

#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "services/events/GameEventService.h"

namespace grix {
namespace {

/// Joining, the bulletin, bombs, defensive line-ups and wipes go at once and may be refused as too old.
const GameEventService::GameEventSettings kUrgentAgeing(false, true, true);

}  // namespace

// The answer is a guild state of the same type that GetGuildState and ApplyJoinGuild receive, so a
// caller can handle all three in one way. The minimum level is passed on without a range check.
void GameEventService::CreateGuild(const std::string& guildName, const std::string& description,
                                   const std::string& icon, const std::string& language, const std::string& countryCode,
                                   int minLevelCriteria, EventCallback<GetGuildStateResponseDto> callback) {
    SendGameEvent<GetGuildStateResponseDto>("CREATE_GUILD_2",
                                            CreateGuildRequestDto{.name = guildName,
                                                                  .description = description,
                                                                  .icon = icon,
                                                                  .language = language,
                                                                  .countryCode = countryCode,
                                                                  .minLevelCriteria = minLevelCriteria},
                                            {}, std::move(callback));
}

// Every field is filled on each call and nothing marks one as unchanged, so the caller must also
// pass the values it does not mean to edit. The challenge level travels as the text of its enum
// name, so renaming an enumerator changes the message. Unlike CreateGuild, this takes an empty
// callback, which brings no new guild state.
void GameEventService::EditGuild(const std::string& guildId, const std::string& guildName,
                                 const std::string& description, const std::string& icon, const std::string& language,
                                 const std::string& countryCode, int minLevelCriteria,
                                 GuildChallengeLevel guildChallengeLevel, bool cheat, EmptyEventCallback callback) {
    SendGameEvent2("EDIT_GUILD_2",
                   EditGuildRequestDto{.guildId = guildId,
                                       .name = guildName,
                                       .description = description,
                                       .icon = icon,
                                       .language = language,
                                       .countryCode = countryCode,
                                       .minLevelCriteria = minLevelCriteria,
                                       .guildChallengeLevel = std::string(EnumName(guildChallengeLevel))},
                   GameEventSettings(cheat), std::move(callback));
}

// Sets the second flag but not the third, so it goes at once like the kUrgentAgeing events without
// sharing their refusal for age.
void GameEventService::GetGuildState(const std::string& guildId, EventCallback<GetGuildStateResponseDto> callback) {
    SendGameEvent<GetGuildStateResponseDto>("GET_GUILD_STATE_2", GetGuildStateRequestDto{.guildId = guildId},
                                            GameEventSettings(false, true), std::move(callback));
}

// Takes no id and builds no request object, so nothing here says which hero is meant.
void GameEventService::GetHeroGuildState(EventCallback<GetHeroGuildStateResponseDto> callback) {
    SendGameEvent<GetHeroGuildStateResponseDto>("GET_HERO_GUILD_STATE", {}, std::move(callback));
}

// Being sent with kUrgentAgeing, a join can be refused as too old, so the callback must not take
// success for granted. On success it receives a guild state.
void GameEventService::ApplyJoinGuild(const std::string& guildId, EventCallback<GetGuildStateResponseDto> callback) {
    SendGameEvent<GetGuildStateResponseDto>("JOIN_GUILD_2", ApplyJoinGuildRequestDto{.guildId = guildId}, kUrgentAgeing,
                                            std::move(callback));
}

// The text goes out as given, with no trimming or length check here. It can be refused for age, so
// a shown bulletin should follow the answer and not the call.
void GameEventService::SetGuildBulletin(const std::string& guildId, const std::string& message,
                                        EventCallback<SetGuildBulletinResponseDto> callback) {
    SendGameEvent<SetGuildBulletinResponseDto>("SET_GUILD_BULLETIN",
                                               SetGuildBulletinRequestDto{.guildId = guildId, .message = message},
                                               kUrgentAgeing, std::move(callback));
}

// Needs both the guild and the challenge, and its empty callback carries no reward data. A caller
// that wants to show a reward cannot read it from this answer.
void GameEventService::ClaimGuildRewardPoints(const std::string& guildId, const std::string& guildChallengeId,
                                              EmptyEventCallback callback) {
    SendGameEvent2("CLAIM_GUILD_REWARD_POINTS",
                   ClaimGuildRewardPointsRequestDto{.guildId = guildId, .guildChallengeId = guildChallengeId}, {},
                   std::move(callback));
}

// Unlike ClaimGuildRewardPoints, this sends no challenge id, only the guild, and its answer has a
// reward type of its own.
void GameEventService::ClaimGuildChallengeScoreReward(const std::string& guildId,
                                                      EventCallback<ClaimRewardResponseDto> callback) {
    SendGameEvent<ClaimRewardResponseDto>("CLAIM_GUILD_REWARD_FROM_GUILD",
                                          ClaimGuildChallengeScoreRequestDto{.guildId = guildId}, {},
                                          std::move(callback));
}

// No season is named in the call, so the caller cannot pick one.
void GameEventService::ClaimGuildBossSeasonReward(EventCallback<ClaimGuildBossSeasonEndRewardResponseDto> callback) {
    SendGameEvent<ClaimGuildBossSeasonEndRewardResponseDto>("CLAIM_GUILD_BOSS_SEASON_END_REWARD", {},
                                                            std::move(callback));
}

// The set id goes out as setId, the same field name that the bomb request uses. Only the set is
// named, not the guild or a single encounter.
void GameEventService::ClaimGuildBossReward(const std::string& guildBossSetId,
                                            EventCallback<ClaimGuildBossRewardResponseDto> callback) {
    SendGameEvent<ClaimGuildBossRewardResponseDto>(
        "CLAIM_GUILD_BOSS_REWARD_3", ClaimGuildBossRewardRequestDto{.setId = guildBossSetId}, {}, std::move(callback));
}

// Builds its settings in place because the cheat flag varies. With cheat false they are (false,
// true, true), the same values as kUrgentAgeing, so a bomb too can be refused as too old. If
// kUrgentAgeing changes, this line has to be changed with it.
void GameEventService::UseGuildBossBomb(const std::string& guildId, const std::string& setId,
                                        const std::string& encounterId,
                                        EventCallback<UseGuildBossBombResponseDto> callback, bool cheat) {
    SendGameEvent<UseGuildBossBombResponseDto>(
        "USE_GUILD_BOSS_BOMB",
        UseGuildBossBombRequestDto{.guildId = guildId, .setId = setId, .encounterId = encounterId},
        GameEventSettings(cheat, true, true), std::move(callback));
}

// Looks the challenge up by live event, while GetGuildChallengeGuildState goes by guild; the two
// ids are both plain strings, so the compiler will not catch a mix-up. Default settings apply,
// unlike in GetGuildState.
void GameEventService::GetGuildChallengeState(const std::string& liveEventId,
                                              EventCallback<GetGuildChallengeStateResponseDto> callback) {
    SendGameEvent<GetGuildChallengeStateResponseDto>("GET_GUILD_CHALLENGE_STATE",
                                                     GetGuildChallengeStateRequestDto{.liveEventId = liveEventId}, {},
                                                     std::move(callback));
}

void GameEventService::GetGuildChallengeGuildState(const std::string& guildId,
                                                   EventCallback<GetGuildChallengeGuildStateResponseDto> callback) {
    SendGameEvent<GetGuildChallengeGuildStateResponseDto>("GET_GUILD_CHALLENGE_GUILD_STATE",
                                                          GetGuildChallengeGuildStateRequestDto{.guildId = guildId}, {},
                                                          std::move(callback));
}

// Sends the whole list of match setups in one event, copied into the request, so the caller's
// vector may change afterwards. An empty list is not stopped here and goes out as an empty one.
void GameEventService::SetGuildChallengeDefensiveLineup(const std::string& liveEventId,
                                                        const std::vector<MatchSetupDto>& matchSetupDtos,
                                                        EmptyEventCallback callback) {
    SendGameEvent2("SET_DEFENSIVE_LINEUP",
                   SetDefensiveLineupRequestDto{.liveEventId = liveEventId, .matchSetups = matchSetupDtos},
                   kUrgentAgeing, std::move(callback));
}

// The index is passed on unchecked, so a negative or too large one is not caught here. As the
// claim may be refused for age, a wipe counts as claimed only once the callback says so.
void GameEventService::ClaimGuildChallengeWipe(const std::string& liveEventId, int wipeIndex,
                                               EmptyEventCallback callback) {
    SendGameEvent2("CLAIM_GUILD_CHALLENGE_WIPE",
                   ClaimGuildChallengeWipeRequestDto{.liveEventId = liveEventId, .wipeIndex = wipeIndex}, kUrgentAgeing,
                   std::move(callback));
}

// One event serves both directions: true opts in, false opts out. It uses default settings, unlike
// the line-up and wipe events of the same challenge.
void GameEventService::SetGuildChallengeOptIn(bool optIn, EmptyEventCallback callback) {
    SendGameEvent2("SET_GUILD_CHALLENGE_OPT_IN", SetGuildChallengeOptInRequestDto{.optIn = optIn}, {},
                   std::move(callback));
}

// Only the live event is named; the caller's guild or team is not part of the request.
void GameEventService::StartTeamChallengeBattlePhase(const std::string& liveEventId,
                                                     EventCallback<StartBattlePhaseResponseDto> callback) {
    SendGameEvent<StartBattlePhaseResponseDto>("TEAM_CHALLENGE_START_BATTLE_PHASE",
                                               StartBattlePhaseRequestDto{.liveEventId = liveEventId}, {},
                                               std::move(callback));
}

// The event name leaves out the word team that the method has, so search for both when tracing
// this claim.
void GameEventService::ClaimTeamChallengeEndReward(const std::string& liveEventId,
                                                   EventCallback<ClaimTeamChallengeEndRewardResponseDto> callback) {
    SendGameEvent<ClaimTeamChallengeEndRewardResponseDto>("CLAIM_CHALLENGE_END_REWARD",
                                                          ClaimChallengeEndRewardRequestDto{.liveEventId = liveEventId},
                                                          {}, std::move(callback));
}

}  // namespace grix
