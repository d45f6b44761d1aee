/*
 * Turns a typed call into one player event: the named methods build a record, and the templates
 * add the versions, the tracking choice and the log settings before passing it to the
 * PlayerEventSender. The sender keeps the retries, so Update has to be called regularly for a
 * retried request to move on. Answers come back through the callback, while the returned number
 * only identifies the request. The service holds nothing but references, and everything it refers
 * to has to outlive it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "messages/requests/events/EmptyDto.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/web/WebSender.h"

namespace grix {

// The answer records are only declared here. Code that passes a callback taking such a record, or
// that instantiates SendPlayerEvent with one, also has to include the matching header from
// messages/responses.
class BuildSettings;
class IClientAPI;
class Settings;
struct DeviceDataDto;
struct GameCenterAuthenticationDto;
struct GameCenterConnectResponseDto;
struct GetGuildSeasonLeaderboardResponseDto;
struct GetLeaderboardResponseDto;
struct GetPvpLeaderboardResponseDto;
struct GetPvpTrophyLeaderboardResponseDto;
struct GoogleConnectResponseDto;
struct KickGuildMemberResponseDto;
struct ListCoPresenceResponseDto;
struct ListGuildsResponseDto;
struct MultiConfigDataDto;
struct PlayerInfoResponseDto;
struct SendGuildChatMessageResponseDto;
struct ViewGuildResponseDto;

/// The game's typed front for the player events that the player service answers at once, outside the game-event
/// queue: account connects, guild browsing and membership, chats, profiles and leaderboards.
///
///     playerEventService.ViewGuild(guildId, "", Bind(this, &GuildInfoMenu::OnGuild));
class PlayerEventService {
public:
    // The options of one send. Every constructor argument has a default, so {} means no cheat and
    // a full request log. As the constructor is not explicit, a bare true would also pass as
    // settings and mean a cheat.
    struct PlayerEventSettings {
        /// Answers are always parsed on the main thread, whatever `asyncParsing` asks.
        PlayerEventSettings(bool cheat = false, bool /*asyncParsing*/ = false, bool truncateVerboseLog = false,
                            RequestLogLevel requestLogLevel = RequestLogLevel::Full)
            : cheat(cheat), truncateVerboseLog(truncateVerboseLog), requestLogLevel(requestLogLevel) {}

        // Goes to the sender with the event, and in SendPlayerEventEmptyResponse also weighs in on
        // tracking.
        bool cheat = false;
        bool asyncParsing = false;
        bool truncateVerboseLog = false;
        RequestLogLevel requestLogLevel = RequestLogLevel::Full;
    };

    using PlayerEventEndpoint = PlayerEventSender::PlayerEventEndpoint;

    PlayerEventService(const IClientAPI& clientApi, PlayerEventSender& playerEventSender,
                       const BuildSettings& buildSettings, const Settings& settings,
                       const MultiConfigDataDto& bundledMultiConfigData);

    /// 0 for a single send, the retry's id for a retried one, −1 without a session, when the callback has already
    /// been told "invalid_session".
    template <class ResponseT, class RequestT>
    int64_t SendPlayerEvent(const std::string& playerEventType, const RequestT& requestDto,
                            EventCallback<ResponseT> callback, PlayerEventSettings settings,
                            PlayerEventEndpoint endpoint, bool retry) {
        // The parameter named settings hides the member of the same name, so these are the options
        // of this one send and not the local Settings. Versions() is called here, at each send,
        // and tracking follows the build alone.
        return playerEventSender.SendTypedPlayerEvent<ResponseT>(playerEventType, requestDto, std::move(callback),
                                                                 Versions(),
                                                                 {.trackingEnabled = BuildTracking(),
                                                                  .cheat = settings.cheat,
                                                                  .truncateVerboseLog = settings.truncateVerboseLog,
                                                                  .requestLogLevel = settings.requestLogLevel,
                                                                  .endpoint = endpoint,
                                                                  .retry = retry});
    }

    /// For answers without a record. A cheat is tracked only where the build and the local settings allow it.
    template <class RequestT>
    int64_t SendPlayerEventEmptyResponse(const std::string& playerEventType, const RequestT& requestDto,
                                         EmptyEventCallback callback, PlayerEventSettings settings, bool retry) {
        // The endpoint is fixed to Session, so an event for another endpoint has to go through
        // SendPlayerEvent, which takes it as an argument.
        return playerEventSender.SendEmptyPlayerEvent(playerEventType, requestDto, std::move(callback), Versions(),
                                                      {.trackingEnabled = TrackingForRequest(settings.cheat),
                                                       .cheat = settings.cheat,
                                                       .truncateVerboseLog = settings.truncateVerboseLog,
                                                       .requestLogLevel = RequestLogLevel::Full,
                                                       .endpoint = PlayerEventEndpoint::Session,
                                                       .retry = retry});
    }

    /// Sends an empty object as the event's data.
    template <class ResponseT>
    int64_t SendPlayerEventEmptyRequest(const std::string& playerEventType, EventCallback<ResponseT> callback,
                                        PlayerEventSettings settings, bool retry) {
        // The result is handed back unchanged, so the meanings given at SendPlayerEvent hold here
        // too.
        return SendPlayerEvent<ResponseT>(playerEventType, EmptyDto{}, std::move(callback), settings,
                                          PlayerEventEndpoint::Session, retry);
    }

    // Takes the user id first and the secret third, while GooglePlayDisconnect takes the secret
    // first. All of them are strings, so a swapped pair still compiles.
    void GoogleConnect(const std::string& googleUserId, const std::string& googleServerAuthCode,
                       const std::string& clientSecret, const std::optional<DeviceDataDto>& deviceData, bool cheat,
                       EventCallback<GoogleConnectResponseDto> callback);
    void GooglePlayDisconnect(const std::string& clientSecret, const std::string& googleUserId,
                              EmptyEventCallback callback);
    void GameCenterConnect(const std::string& clientSecret, const GameCenterAuthenticationDto& authentication,
                           const std::optional<DeviceDataDto>& deviceData, bool cheat,
                           EventCallback<GameCenterConnectResponseDto> callback);
    void GameCenterDisconnect(const std::string& clientSecret, const std::string& gameCenterPlayerId,
                              EmptyEventCallback callback);

    void KickGuildMember(const std::string& guildId, const std::string& userIdToKick, bool cheat,
                         EventCallback<KickGuildMemberResponseDto> callback);
    // Retried, so the result is an id for CancelRequest, or −1 when there was no session and the
    // callback has already run.
    int64_t ViewGuild(const std::string& guildId, const std::string& guildTag,
                      EventCallback<ViewGuildResponseDto> callback);
    // Four of the filters are std::optional<int>, so a number in the wrong place still compiles:
    // the order is hero level, active score, then lowest and highest placement.
    int64_t ListGuilds(std::optional<int> maxRequiredHeroLevel, bool showFull, const std::string& countryCode,
                       const std::string& guildName, std::optional<int> minActiveScore,
                       std::optional<int> minDungeonPlacement, std::optional<int> maxDungeonPlacement,
                       EventCallback<ListGuildsResponseDto> callback);
    void LeaveGuild(const std::string& guildId, EmptyEventCallback callback);
    void DisbandGuild(const std::string& guildId, EmptyEventCallback callback);
    void SendGuildChatMessage(const std::string& guildId, const std::string& message,
                              EventCallback<SendGuildChatMessageResponseDto> callback);
    void SendGuildChallengeChatMessage(const std::string& guildId, const std::string& message,
                                       EventCallback<SendGuildChatMessageResponseDto> callback);
    void SetGuildMemberRole(const std::string& guildId, const std::string& memberUserId, const std::string& role,
                            EmptyEventCallback callback, bool cheat);

    void SetPlayerData(const std::string& name, const std::string& avatar, bool cheat, EmptyEventCallback callback);
    int64_t GetPlayerProfile(const std::string& requestedUserId, EventCallback<PlayerInfoResponseDto> callback);
    void ListCoPresence(EventCallback<ListCoPresenceResponseDto> callback);

    void GetPvpLeaderboard(EventCallback<GetPvpLeaderboardResponseDto> callback);
    void GetLeaderboard(const std::string& leaderBoardId, EventCallback<GetLeaderboardResponseDto> callback);
    void GetPvpTrophyLeaderboard(EventCallback<GetPvpTrophyLeaderboardResponseDto> callback);
    void GetGuildSeasonLeaderboard(const std::string& guildId,
                                   EventCallback<GetGuildSeasonLeaderboardResponseDto> callback);

    /// Steps the retries.
    void Update() { playerEventSender.Update(); }
    /// The answer of that retried request is never delivered.
    void CancelRequest(int64_t playerEventRequestId) { playerEventSender.CancelPlayerEvent(playerEventRequestId); }
    /// Requests in flight finish; none is tried again.
    void StopAllRetries() { playerEventSender.StopAllRetries(); }

private:
    PlayerEventVersions Versions() const;
    bool BuildTracking() const;
    bool TrackingForRequest(bool cheat) const;

    const IClientAPI& clientApi;
    // The one collaborator that is not const: sending, stepping and cancelling go through it.
    PlayerEventSender& playerEventSender;
    const BuildSettings& buildSettings;
    // Read for tracking alone; the options of a single send come from PlayerEventSettings.
    const Settings& settings;
    // Only its multiConfigHash is read, for builtInMultiConfigVersion.
    const MultiConfigDataDto& bundledMultiConfigData;
};

}  // namespace grix
