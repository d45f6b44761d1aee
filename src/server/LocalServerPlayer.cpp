// Player events: app start, registration, connect and the full player state.

#include <regex>

#include <fmt/format.h>
#include <httplib.h>

#include "base/Json.h"
#include "messages/requests/SignInRequests.h"
#include "messages/responses/AccountResponses.h"
#include "messages/responses/ProfileResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/services/GameServiceClient.h"
#include "sdk/services/UserServiceDtos.h"
#include "sdk/web/Error.h"
#include "server/Accounts.h"
#include "server/GameEventHandlers.h"
#include "server/LiveEventBoards.h"
#include "server/LiveEventCatalogue.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerChannels.h"
#include "server/ServerClock.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuilds.h"
#include "server/ServerOffers.h"
#include "server/ServerPlayers.h"
#include "server/ServerQuests.h"
#include "server/ServerRewardSchedules.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

constexpr const char* kInvalidSecret = "invalid_secret";

using Answer = ServerAnswer;

// Refuses the event, not the HTTP request: no status is set, so the default of ServerAnswer goes
// out and the client finds the failure type in the body.
Answer Failure(std::string_view failureType, std::string_view message) {
    return {.body = ServerAnswers::PlayerFailure(failureType, message)};
}

// Unlike Failure, this is an HTTP error with an ErrorResponse as its body, the form in which the
// long poll reports an ended session too.
Answer StaleSession() {
    return {
        .status = 500,
        .body = ToJson(ErrorResponse{.errorCode = ErrorCodes::invalid_session, .message = "The session has ended"})};
}

// Registering and connecting both end here. The client gets the two ids that PlayerEvent expects
// in the address of later events.
Answer Connected(const Accounts::Connected& connected) {
    ConnectResponseDto answer;
    answer.userData = UserDataDto{.sessionId = connected.sessionId, .userId = connected.userId};
    return {.body = ServerAnswers::PlayerSuccess(ToJson(answer))};
}

}  // namespace

void LocalServer::PlayerEvent(const httplib::Request& request, httplib::Response& response) {
    // Both ids are optional, since a client has none before it registers or connects.
    // "/player2/userId/u1/sessionId/s1" gives "u1" and "s1", and a bare "/player2" matches with
    // both groups unset, which read as empty strings below.
    static const std::regex kPath(R"(/player2/?(?:userId/([^/]+))?(?:/sessionId/([^/]+))?/?)");
    std::smatch parts;
    if (!std::regex_match(request.path, parts, kPath)) {
        ServerAnswers::Error(response, 404, "not_found", "No such player-event address");
        return;
    }
    const std::string userId = parts[1];
    const std::string sessionId = parts[2];

    const std::optional<std::string> body = ReadBody(request, response);
    if (!body) {
        return;
    }
    PlayerEventWrapper wrapper;
    try {
        wrapper = FromJson<PlayerEventWrapper>(*body, {.source = "player event"});
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, fault.what());
        return;
    }
    const std::string& type = wrapper.playerEvent.playerEventType;
    // An event without data is read as an empty object, so the parsing further on gets valid JSON
    // and the fields keep their defaults.
    const std::string data =
        wrapper.playerEvent.playerEventData.text.empty() ? std::string("{}") : wrapper.playerEvent.playerEventData.text;

    // All rules and database work for the event happens inside this call; the parsing of the
    // envelope and the writing of the response stay on the connection's thread. The lambda borrows
    // locals by reference, which holds because the call returns only with the answer.
    const Answer answer = rules->Run([&]() -> Answer {
        try {
            // The event's own data is parsed in here, so an ArchiveError from it becomes a player
            // failure with the default status. That differs from a broken envelope, which was
            // answered with 400 above. Other exception types are not caught at this point.
            return AnswerPlayerEvent(type, data, userId, sessionId, wrapper.playerEvent.cheatData);
        } catch (const ArchiveError& fault) {
            return Failure(GameEventHandlers::kBadRequest, fault.what());
        }
    });
    ServerAnswers::Json(response, answer.body, answer.status);
}

// Loads the player, brings everything that depends on time up to date, saves the result, and then
// adds what belongs only in the answer. It opens its own transaction and writes to the database,
// so asking for the state is not a mere read.
PlayerStateDto LocalServer::PlayerStateNow(const std::string& userId) {
    PlayerStateDto player = PlayerStates::Load(*database, userId);
    // The game's time, which cheats can shift. The refreshes below all use this one value, so they
    // agree on what has ended and what is due.
    const int64_t gameNowMs = ServerClock::NowMs(*database, options.allowCheats);
    liveEvents->Refresh(player, content.get(), gameNowMs);
    ServerOffers::RefreshWeeklyOffer(player, gameNowMs);
    ServerQuests::RenewEnded(player, content.get(), gameNowMs);
    ServerRewardSchedules::HandOut(player, content.get(), gameNowMs);
    // The back end's one clock, whoever moved it: every client travels with it, as the one that asked does. The state
    // keeps it as the clock that the device was last told of, which its next travel counts from.
    if (options.allowCheats) {
        player.hero->debugData->offsetBySeconds = ServerClock::OffsetSeconds(*database);
    }
    database->InTransaction([&] {
        // What others see of the player, made where it is missing: its referral code above all, which the state holds.
        SharedRows shared(*database, *channels, userId, gameNowMs, &handlers->LeavingOfFeatures());
        ServerPlayers::Touch(shared, userId, player);
        // The boards of the player's live events, with its standing on each.
        LiveEventBoards::Keep(shared, *liveEvents, userId, player);
        // The guild that the player is a member of, as its members see it now; what that hands the player (a
        // season's reward) is kept with its state, and the guild is not.
        player.hero->guildId = ServerGuilds::GuildOf(shared, userId);
        std::optional<GuildStateDto> guild;
        if (!player.hero->guildId.empty()) {
            guild = ServerGuilds::Whole(shared, &handlers->GuildStateParts(), content.get(), config.get(),
                                        GuildStateAsker{.userId = userId, .player = player}, player.hero->guildId);
        }
        // Taken while the shared rows are still open, but held aside until the player has been
        // saved.
        const GuildEventsStateDto told = ServerGuilds::EventsState(shared, player.hero->guildId);
        // The shared rows are written before the player, both within one transaction, so that the
        // player's state and what others see of it change together.
        shared.Commit();
        PlayerStates::Save(*database, userId, player);
        // Must stay after the save: attached earlier, the guild's state would be written into the
        // player's own row and go stale there as other members change it.
        if (guild) {
            player.guild = std::move(guild);
            player.guildEventsState = told;
        }
    });
    // The real time, not the shifted game time used above. This field and those set below come
    // after the save, so they reach the client without being stored by this call.
    player.timestamp = fmt::format("{}", ServerAnswers::NowMs());
    player.hero->gameConfigState = gameConfigState;
    // The state holds what every event of the player's channel so far has told, so the client polls on from the
    // newest, and applies none of them again.
    player.hero->lastUserChannelEventId = channels->LastSeq(ServerChannels::UserChannel(userId));
    return player;
}

// The order of the branches is the access rule. Events above the session check are open to a
// client that has no session yet; everything below it may take `userId` as the account of a proven
// session. A new event type that acts on a player belongs below the check. PlayerEvent calls this
// on the rules thread.
ServerAnswer LocalServer::AnswerPlayerEvent(const std::string& type, const std::string& data, const std::string& userId,
                                            const std::string& sessionId, const std::optional<CheatData>& cheatData) {
    if (type == "APP_START") {
        AppStartResponseDto started;
        started.status = "ok";
        started.serverTime = fmt::format("{}", ServerAnswers::NowMs());
        return {.body = ServerAnswers::PlayerSuccess(ToJson(started))};
    }
    if (type == "REGISTER_USER") {
        const auto registering = FromJson<RegisterUserRequestDto>(data, {.source = type});
        if (registering.clientSecret.empty()) {
            return Failure(GameEventHandlers::kBadRequest, "A new user needs a client secret");
        }
        // The account and its first player state are made in one transaction, and the answer
        // already carries a session, so a new user need not send CONNECT next.
        return database->InTransaction(
            [&] { return Connected(accounts->Register(registering.clientSecret, PlayerStates::NewPlayer())); });
    }
    if (type == "CONNECT") {
        // The user id comes from the event's data here, not from the address, as the client may
        // not have a session to name there.
        const auto connecting = FromJson<ConnectRequestDto>(data, {.source = type});
        // Filled in by Connect and read only when no connection came back. The value set here is
        // just a start and says nothing about the outcome.
        Accounts::Refusal refusal{};
        const auto connected = database->InTransaction(
            [&] { return accounts->Connect(connecting.userId, connecting.clientSecret, refusal); });
        if (connected) {
            return Connected(*connected);
        }
        return refusal == Accounts::Refusal::NoSuchUser
                   ? Failure(ErrorCodes::no_such_user, "No user has that id")
                   : Failure(kInvalidSecret, "The client secret does not match the user's");
    }
    if (type == "ZT_CONNECT" || type == "ZT_REGISTER_USER") {
        return Failure(GameEventHandlers::kNotServed, "The local back end keeps no maker accounts");
    }
    // Asked before the session, so that a client whose account is gone hears that no such user
    // exists and not that its session ended. An empty id skips this and is left to the session
    // check.
    if (!userId.empty() && !accounts->Exists(userId)) {
        return Failure(ErrorCodes::no_such_user, "No user has that id");
    }
    if (!accounts->IsSession(userId, sessionId)) {
        return StaleSession();
    }
    if (type == "GET_PLAYER_2" || type == "GET_PLAYER") {
        GetPlayerResponseDto state;
        // The state is already serialised, so it is wrapped as raw JSON to be placed in the answer
        // as an object, not as a quoted string.
        state.player = RawJson{ToJson(PlayerStateNow(userId))};
        return {.body = ServerAnswers::PlayerSuccess(ToJson(state))};
    }
    // The handlers get their say before the platform events below, so a type that they claim never
    // reaches those branches.
    if (handlers->ServesPlayerEvent(type)) {
        GameEvent event;
        event.gameEventType = type;
        event.eventData = RawJson{data};
        event.cheatData = cheatData;
        const GameEventOutcome outcome = database->InTransaction([&] { return HandleForPlayer(userId, event, true); });
        if (outcome.failure) {
            // The failure's details are optional; without them the client gets the failure type
            // and an empty message.
            return Failure(outcome.failure->failureType,
                           outcome.failure->failureData ? outcome.failure->failureData->message : std::string());
        }
        return {.body = ServerAnswers::PlayerSuccess(outcome.responseData.empty() ? "{}" : outcome.responseData)};
    }
    if (type == "GOOGLE_CONNECT" || type == "GAME_CENTER_CONNECT") {
        return ConnectPlatform(type, data, userId);
    }
    if (type == "GOOGLE_DISCONNECT" || type == "GAME_CENTER_DISCONNECT") {
        return DisconnectPlatform(type, data, userId);
    }
    return Failure(GameEventHandlers::kNotServed,
                   fmt::format("The local back end does not serve {} player events yet", type));
}

// Platform sign-in. This back end cannot ask a platform who signed in, so an identity is only ever linked to the
// account of the session that names it, and an account that another identity owns is never handed over.

ServerAnswer LocalServer::ConnectPlatform(const std::string& type, const std::string& data, const std::string& userId) {
    // The caller passes only the two connect types, so anything that is not Google is Game Center
    // here.
    const bool google = type == "GOOGLE_CONNECT";
    std::string secret;
    std::string platformUserId;
    if (google) {
        const auto request = FromJson<GoogleConnectRequestDto>(data, {.source = type});
        secret = request.clientSecret;
        platformUserId = request.googleId;
    } else {
        const auto request = FromJson<GameCenterConnectRequestDto>(data, {.source = type});
        secret = request.clientSecret;
        // Missing authentication gives an empty id, which the check below refuses, so no account
        // is ever linked to a nameless identity.
        platformUserId = request.authentication ? request.authentication->playerId : std::string();
    }
    if (platformUserId.empty()) {
        return Failure(GameEventHandlers::kBadRequest, "No platform identity is named");
    }
    // The session alone is not enough to change links: the client must also show the account's
    // secret.
    if (!accounts->HasSecret(userId, secret)) {
        return Failure(kInvalidSecret, "The client secret does not match the user's");
    }
    const std::string platform = google ? "google" : "gamecenter";
    // The owner is looked up and the link made in one transaction. Say identity g7 is free: u1
    // naming it links it and hears "created", u1 naming it again changes nothing and hears "ok",
    // and u2 naming it is refused.
    return database->InTransaction([&]() -> ServerAnswer {
        const std::optional<std::string> owner = accounts->LinkedUser(platform, platformUserId);
        if (owner && *owner != userId) {
            return Failure(GameEventHandlers::kNotAllowed,
                           "That identity belongs to another account, which this back end cannot hand over");
        }
        const std::string status = owner ? "ok" : "created";
        if (!owner) {
            accounts->Link(platform, platformUserId, userId);
        }
        if (google) {
            return {.body = ServerAnswers::PlayerSuccess(ToJson(GoogleConnectResponseDto{.status = status}))};
        }
        return {.body = ServerAnswers::PlayerSuccess(ToJson(GameCenterConnectResponseDto{.status = status}))};
    });
}

ServerAnswer LocalServer::DisconnectPlatform(const std::string& type, const std::string& data,
                                             const std::string& userId) {
    const bool google = type == "GOOGLE_DISCONNECT";
    std::string secret;
    std::string platformUserId;
    if (google) {
        const auto request = FromJson<GooglePlayDisconnectRequestDto>(data, {.source = type});
        secret = request.clientSecret;
        platformUserId = request.googleId;
    } else {
        const auto request = FromJson<GameCenterDisconnectRequestDto>(data, {.source = type});
        secret = request.clientSecret;
        platformUserId = request.gameCenterPlayerId;
    }
    // Removing a link asks for the same proof as making one, the session and the secret.
    if (!accounts->HasSecret(userId, secret)) {
        return Failure(kInvalidSecret, "The client secret does not match the user's");
    }
    const std::string platform = google ? "google" : "gamecenter";
    // The user's id goes along with the identity, so the removal is bound to this account. When
    // nothing was unlinked, the client is refused and not told of a success.
    const bool unlinked = database->InTransaction([&] { return accounts->Unlink(platform, platformUserId, userId); });
    if (!unlinked) {
        return Failure(GameEventHandlers::kNotAllowed, "That identity is not linked to this account");
    }
    return {.body = ServerAnswers::PlayerSuccess("{}")};
}

}  // namespace grix
