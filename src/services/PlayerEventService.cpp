/*
 * Names each player event, packs the arguments into a request record and hands it to the sender,
 * for account links, guilds, chat, profiles and leaderboards. Calls with a typed answer go through
 * SendPlayerEvent, or SendPlayerEventEmptyRequest when they have no data to send; the others go
 * through SendPlayerEventEmptyResponse. Nothing is validated or stored here, so callers check
 * their input first and learn the outcome from the callback. ViewGuild, ListGuilds and
 * GetPlayerProfile return the id that CancelRequest takes; the other calls drop it.
 */
#include "services/PlayerEventService.h"

#include "base/Json.h"
#include "core/logging/GrixLogger.h"
#include "messages/requests/SignInRequests.h"
#include "messages/requests/SocialRequests.h"
#include "messages/responses/AccountResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/ProfileResponses.h"
#include "messages/responses/PvpResponses.h"
#include "sdk/IClientAPI.h"
#include "sdk/MultiConfigDataDto.h"
#include "services/TrackingEnabledCalculator.h"
#include "settings/BuildSettings.h"

namespace grix {
namespace {

using Settings_ = PlayerEventService::PlayerEventSettings;

// Settings for the two account connects, whose requests carry a client secret: the cheat flag is
// kept, and the request log level is Url instead of the default Full.
Settings_ CheatWithUrlLog(bool cheat) {
    return Settings_(cheat, false, false, RequestLogLevel::Url);
}

}  // namespace

PlayerEventService::PlayerEventService(const IClientAPI& clientApi, PlayerEventSender& playerEventSender,
                                       const BuildSettings& buildSettings, const Settings& settings,
                                       const MultiConfigDataDto& bundledMultiConfigData)
    : clientApi(clientApi),
      playerEventSender(playerEventSender),
      buildSettings(buildSettings),
      settings(settings),
      bundledMultiConfigData(bundledMultiConfigData) {}

// Read anew for each send, so an event reports the configs in force at that moment. The built-in
// hash comes from the bundled data and not from the client, so the two multi config hashes may
// differ.
PlayerEventVersions PlayerEventService::Versions() const {
    return {.universeVersion = clientApi.GetUniverseHash(),
            .gameConfigVersion = clientApi.GetGameConfigHash(),
            .multiConfigVersion = clientApi.GetMultiConfigHash(),
            .builtInMultiConfigVersion = bundledMultiConfigData.multiConfigHash,
            .cheatOverrideGameConfig = clientApi.IsOverrideGameConfig(),
            .overrideMultiConfig = clientApi.IsOverrideMultiConfig()};
}

// The build's say alone. Sends with a typed answer use this one and pass the cheat flag on
// separately.
bool PlayerEventService::BuildTracking() const {
    return buildSettings.IsTrackingEnabled();
}

// Also weighs the cheat flag and the local settings; sends without a typed answer use this one.
bool PlayerEventService::TrackingForRequest(bool cheat) const {
    return TrackingEnabledCalculator::IsTrackingEnabledForRequest(cheat, buildSettings, settings);
}

// Sent without retry, so trying again after a failure is up to the caller. The request is a local
// copy, so clearing its fields after the send leaves the caller's strings as they are.
void PlayerEventService::GoogleConnect(const std::string& googleUserId, const std::string& googleServerAuthCode,
                                       const std::string& clientSecret, const std::optional<DeviceDataDto>& deviceData,
                                       bool cheat, EventCallback<GoogleConnectResponseDto> callback) {
    GoogleConnectRequestDto request{.clientSecret = clientSecret,
                                    .googleId = googleUserId,
                                    .authCode = googleServerAuthCode,
                                    .deviceData = deviceData};
    SendPlayerEvent<GoogleConnectResponseDto>("GOOGLE_CONNECT", request, std::move(callback), CheatWithUrlLog(cheat),
                                              PlayerEventEndpoint::Session, false);
    // The request has been written; the log never shows its secrets.
    request.clientSecret.clear();
    request.authCode.clear();
    GrixLogger::LogDebug(ToJson(request));
}

// Asks for retries, unlike the connect. The id of the retried request is dropped here, so
// CancelRequest cannot be used on it; StopAllRetries still applies.
void PlayerEventService::GooglePlayDisconnect(const std::string& clientSecret, const std::string& googleUserId,
                                              EmptyEventCallback callback) {
    SendPlayerEventEmptyResponse("GOOGLE_DISCONNECT",
                                 GooglePlayDisconnectRequestDto{.clientSecret = clientSecret, .googleId = googleUserId},
                                 std::move(callback), {}, true);
}

void PlayerEventService::GameCenterConnect(const std::string& clientSecret,
                                           const GameCenterAuthenticationDto& authentication,
                                           const std::optional<DeviceDataDto>& deviceData, bool cheat,
                                           EventCallback<GameCenterConnectResponseDto> callback) {
    GameCenterConnectRequestDto request{
        .clientSecret = clientSecret, .authentication = authentication, .deviceData = deviceData};
    SendPlayerEvent<GameCenterConnectResponseDto>("GAME_CENTER_CONNECT", request, std::move(callback),
                                                  CheatWithUrlLog(cheat), PlayerEventEndpoint::Session, false);
    // As in GoogleConnect, the clearing has to stand between the send and the log: earlier, the
    // request would go out with an empty secret and signature; later, both would be in the logged
    // text.
    request.clientSecret.clear();
    request.authentication->signature.clear();
    GrixLogger::LogDebug(ToJson(request));
}

void PlayerEventService::GameCenterDisconnect(const std::string& clientSecret, const std::string& gameCenterPlayerId,
                                              EmptyEventCallback callback) {
    // The {} stands for the default settings, without a cheat, and the final true asks for retries
    // as in GooglePlayDisconnect.
    SendPlayerEventEmptyResponse(
        "GAME_CENTER_DISCONNECT",
        GameCenterDisconnectRequestDto{.clientSecret = clientSecret, .gameCenterPlayerId = gameCenterPlayerId},
        std::move(callback), {}, true);
}

void PlayerEventService::KickGuildMember(const std::string& guildId, const std::string& userIdToKick, bool cheat,
                                         EventCallback<KickGuildMemberResponseDto> callback) {
    SendPlayerEvent<KickGuildMemberResponseDto>(
        "KICK_GUILD_MEMBER_2", KickGuildMemberRequestDto{.guildId = guildId, .userIdToKick = userIdToKick},
        std::move(callback), Settings_(cheat), PlayerEventEndpoint::Session, false);
}

// Both keys go out as given; a caller that knows only the id passes an empty tag.
int64_t PlayerEventService::ViewGuild(const std::string& guildId, const std::string& guildTag,
                                      EventCallback<ViewGuildResponseDto> callback) {
    return SendPlayerEvent<ViewGuildResponseDto>("VIEW_GUILD_2",
                                                 ViewGuildRequestDto{.guildId = guildId, .guildTag = guildTag},
                                                 std::move(callback), {}, PlayerEventEndpoint::Session, true);
}

// An optional left empty stays empty in the request and is not the same as 0: a minActiveScore of
// 0 is a filter that was set. The two placement bounds are passed on as the caller gave them.
int64_t PlayerEventService::ListGuilds(std::optional<int> maxRequiredHeroLevel, bool showFull,
                                       const std::string& countryCode, const std::string& guildName,
                                       std::optional<int> minActiveScore, std::optional<int> minDungeonPlacement,
                                       std::optional<int> maxDungeonPlacement,
                                       EventCallback<ListGuildsResponseDto> callback) {
    const ListGuildsRequestDto request{.maxRequiredHeroLevel = maxRequiredHeroLevel,
                                       .showFull = showFull,
                                       .countryCode = countryCode,
                                       .guildName = guildName,
                                       .minActiveScore = minActiveScore,
                                       .minDungeonPlacement = minDungeonPlacement,
                                       .maxDungeonPlacement = maxDungeonPlacement};
    return SendPlayerEvent<ListGuildsResponseDto>("LIST_GUILDS_2", request, std::move(callback), {},
                                                  PlayerEventEndpoint::Session, true);
}

// Retry is false here and in DisbandGuild: a change to the membership goes out once, while the
// guild lookups above are retried.
void PlayerEventService::LeaveGuild(const std::string& guildId, EmptyEventCallback callback) {
    SendPlayerEventEmptyResponse("LEAVE_GUILD", LeaveGuildRequestDto{.guildId = guildId}, std::move(callback), {},
                                 false);
}

void PlayerEventService::DisbandGuild(const std::string& guildId, EmptyEventCallback callback) {
    SendPlayerEventEmptyResponse("DISBAND_GUILD", DisbandGuildRequestDto{.guildId = guildId}, std::move(callback), {},
                                 false);
}

void PlayerEventService::SendGuildChatMessage(const std::string& guildId, const std::string& message,
                                              EventCallback<SendGuildChatMessageResponseDto> callback) {
    SendPlayerEvent<SendGuildChatMessageResponseDto>(
        "SEND_GUILD_CHAT_MESSAGE_2", SendGuildChatMessageRequestDto{.guildId = guildId, .message = message},
        std::move(callback), {}, PlayerEventEndpoint::Session, false);
}

// Shares its request and answer records with SendGuildChatMessage; the event type alone tells the
// two chats apart, so a change to either record touches both.
void PlayerEventService::SendGuildChallengeChatMessage(const std::string& guildId, const std::string& message,
                                                       EventCallback<SendGuildChatMessageResponseDto> callback) {
    SendPlayerEvent<SendGuildChatMessageResponseDto>(
        "SEND_GUILD_CHALLENGE_CHAT_MESSAGE", SendGuildChatMessageRequestDto{.guildId = guildId, .message = message},
        std::move(callback), {}, PlayerEventEndpoint::Session, false);
}

// The cheat flag comes last here, after the callback, where SetPlayerData and the connects put it
// before. It is passed on and also has a say in whether the event is tracked.
void PlayerEventService::SetGuildMemberRole(const std::string& guildId, const std::string& memberUserId,
                                            const std::string& role, EmptyEventCallback callback, bool cheat) {
    SendPlayerEventEmptyResponse("SET_GUILD_MEMBER_ROLE",
                                 SetGuildMemberRoleRequestDto{.guildId = guildId, .userId = memberUserId, .role = role},
                                 std::move(callback), Settings_(cheat), false);
}

// Sends both values even if one of them is unchanged. PlayerProfileService checks length,
// characters and the number of name changes beforehand, and writes the new values to the local
// record once an answer comes without an error.
void PlayerEventService::SetPlayerData(const std::string& name, const std::string& avatar, bool cheat,
                                       EmptyEventCallback callback) {
    SendPlayerEventEmptyResponse("SET_PLAYER_DATA", SetPlayerDataRequestDto{.name = name, .avatar = avatar},
                                 std::move(callback), Settings_(cheat), false);
}

// The event type says player info where the method says profile. PlayerProfileService wraps this
// call, turns the record into its own profile type and hands the id on.
int64_t PlayerEventService::GetPlayerProfile(const std::string& requestedUserId,
                                             EventCallback<PlayerInfoResponseDto> callback) {
    return SendPlayerEvent<PlayerInfoResponseDto>("GET_PLAYER_INFO",
                                                  PlayerInfoRequestDto{.requestedUserId = requestedUserId},
                                                  std::move(callback), {}, PlayerEventEndpoint::Session, true);
}

// No retry is asked for: after a failed listing, a later round of
// PlayerProfileService::UpdatePlayers asks again.
void PlayerEventService::ListCoPresence(EventCallback<ListCoPresenceResponseDto> callback) {
    SendPlayerEventEmptyRequest<ListCoPresenceResponseDto>("LIST_CO_PRESENCE", std::move(callback), {}, false);
}

void PlayerEventService::GetPvpLeaderboard(EventCallback<GetPvpLeaderboardResponseDto> callback) {
    SendPlayerEventEmptyRequest<GetPvpLeaderboardResponseDto>("GET_PVP_LEADERBOARD_2", std::move(callback), {}, false);
}

// The leaderboard is chosen by its id in the request, whereas the two PVP lists have event types
// of their own and send no data.
void PlayerEventService::GetLeaderboard(const std::string& leaderBoardId,
                                        EventCallback<GetLeaderboardResponseDto> callback) {
    SendPlayerEvent<GetLeaderboardResponseDto>("GET_LEADERBOARD_2",
                                               GetLeaderboardRequestDto{.leaderboardId = leaderBoardId},
                                               std::move(callback), {}, PlayerEventEndpoint::Session, false);
}

void PlayerEventService::GetPvpTrophyLeaderboard(EventCallback<GetPvpTrophyLeaderboardResponseDto> callback) {
    SendPlayerEventEmptyRequest<GetPvpTrophyLeaderboardResponseDto>("GET_PVP_TROPHY_LEADERBOARD", std::move(callback),
                                                                    {}, false);
}

void PlayerEventService::GetGuildSeasonLeaderboard(const std::string& guildId,
                                                   EventCallback<GetGuildSeasonLeaderboardResponseDto> callback) {
    SendPlayerEvent<GetGuildSeasonLeaderboardResponseDto>("GET_GUILD_SEASON_LEADERBOARD_2",
                                                          GetGuildSeasonLeaderboardRequestDto{.guildId = guildId},
                                                          std::move(callback), {}, PlayerEventEndpoint::Session, false);
}

}  // namespace grix
