// Batches of game events: each applied once, by its id, in one transaction with its stored result.

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/crypto.h>

#include "base/Json.h"
#include "base/JsonDocument.h"
#include "core/files/Md5.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/web/Error.h"
#include "server/Accounts.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/LiveEventBoards.h"
#include "server/LiveEventCatalogue.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerBots.h"
#include "server/ServerChannels.h"
#include "server/ServerClock.h"
#include "server/ServerDatabase.h"
#include "server/ServerOffers.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

constexpr const char* kInvalidDigest = "invalid_digest";

struct BatchRequest {
    std::vector<GameEvent> gameEvents;
    std::string installId;
    int retryCount = 0;
    std::string builtInMultiConfigVersion;

    void Describe(Archive& archive) {
        GRIX_FIELDS(archive, gameEvents, installId, retryCount, builtInMultiConfigVersion);
    }
};

/// A batch's answer: a result for each event and, after the refusal of a battle's start or end or a gift, the
/// player's whole state.
struct BatchAnswer {
    std::optional<std::vector<EventResultDto>> eventResults;
    std::optional<RawJson> player;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, eventResults, player); }
};

/// The events that the client may apply before their answer: the start and the end of a battle that starts or ends
/// without waiting. Their refusal leaves the client with energy spent, a place won or loot given that this back end
/// does not have, so the answer brings the record back. Every other event waits for its answer, and the client
/// undoes it on a refusal; a state sent then would only set the client's checks against whatever it keeps of its own.
const std::set<std::string, std::less<>> kAppliedBeforeTheAnswer{"START_LOCATION_3", "COMPLETE_LOCATION_3",
                                                                 "FAIL_LOCATION"};

/// Whether the refusal of the event leaves the client with a record that this back end does not share: a battle's
/// start or end refused for any reason but that this back end does not serve it (a game mode's), whose part of the
/// record it does not keep.
bool RefusesAnAppliedEvent(const GameEvent& event, const EventResultDto& result) {
    return kAppliedBeforeTheAnswer.contains(event.gameEventType) && result.eventResultType != "SUCCESS" &&
           result.failure && result.failure->failureType != GameEventHandlers::kNotServed;
}

/// The events that put an entry in the player's inbox that the client cannot make itself, since this back end gives
/// it its id and rolls its loot: their answer carries the player's whole state, which brings the entry to the client
/// at once, where it would wait for the next full state (a login, a battle's end on the map).
const std::set<std::string, std::less<>> kFillTheInbox{"CHEAT__ADD_GIFT"};

bool FillsTheInbox(const GameEvent& event, const EventResultDto& result) {
    return kFillTheInbox.contains(event.gameEventType) && result.eventResultType == "SUCCESS";
}

/// A developer's time travel that did not set the clock as the device asked (see the cheat): the device takes the
/// back end's clock from the state that its answer carries.
bool MovesTheDeviceClock(const GameEvent& event, const EventResultDto& result, ServerDatabase& database) {
    if (event.gameEventType != "CHEAT__SET_DEBUG_DATA" || result.eventResultType != "SUCCESS") {
        return false;
    }
    return FromJson<SetDebugDataRequestDto>(event.eventData.text).offsetBySeconds !=
           ServerClock::OffsetSeconds(database);
}

/// Whether the device was last told of another clock than the back end's, which another device's time travel moved
/// since: a device learns the travel only from a whole state, and until then its countdowns and phases stand where
/// they were (a guild challenge's duels still ending on a member's device after another member's travel past its end).
bool ToldOfAnotherClock(const PlayerStateDto& player, ServerDatabase& database) {
    const int64_t told = player.hero && player.hero->debugData ? player.hero->debugData->offsetBySeconds : 0;
    return told != ServerClock::OffsetSeconds(database);
}

EventResultDto ResultOf(const std::string& eventId, const GameEventOutcome& outcome) {
    EventResultDto result;
    result.eventId = eventId;
    if (outcome.failure) {
        result.eventResultType = "FAILURE";
        result.failure = outcome.failure;
    } else {
        result.eventResultType = "SUCCESS";
        result.eventResponseData = RawJson{outcome.responseData.empty() ? std::string("{}") : outcome.responseData};
    }
    return result;
}

/// The texts of a battle's report that log the battle's moves, strikes and events (`LevelPlayDataDto`).
constexpr std::array<std::string_view, 3> kBattleLogs = {"s", "m", "e"};

/// What of the event passes the limits of one event: its data's size, or a text or key in it; none when it fits.
std::optional<std::string> OverTheLimits(const GameEvent& event) {
    const std::string& data = event.eventData.text;
    if (data.size() > LocalServer::kLargestEventData) {
        return fmt::format("The data of {} holds {} bytes, and an event may hold at most {}", event.gameEventType,
                           data.size(), LocalServer::kLargestEventData);
    }
    if (data.empty()) {
        return std::nullopt;
    }
    try {
        const detail::JsonDocument document(data, event.gameEventType);
        // The logs of a battle's report, which the device writes as the battle goes, grow with its turns: a long
        // battle's pass the limit of a text, and only the limit of the event's data bounds them.
        uint32_t reportEnd = 0;
        for (uint32_t index = 0; index < document.NodeCount(); ++index) {
            const detail::JsonDocument::Node& node = document[index];
            if (node.kind == Archive::Kind::Object && document.Text(node.key) == "levelPlayData") {
                reportEnd = node.end;
            }
            const bool battleLog = index < reportEnd && node.kind == Archive::Kind::Text &&
                                   std::ranges::find(kBattleLogs, document.Text(node.key)) != kBattleLogs.end();
            const size_t longest =
                std::max<size_t>(node.key.size, node.kind == Archive::Kind::Text && !battleLog ? node.text.size : 0);
            if (longest > LocalServer::kLargestText) {
                return fmt::format("A text of {} holds {} bytes, and a text may hold at most {}", event.gameEventType,
                                   longest, LocalServer::kLargestText);
            }
        }
    } catch (const ArchiveError&) {
        // Not JSON: the handler's reading refuses it as it refuses any other unreadable request.
    }
    return std::nullopt;
}

bool DigestMatches(const GameEvent& event, const std::string& integrityText) {
    const std::string expected = Md5::CreateMd5(integrityText + event.eventId + event.gameEventType +
                                                event.universeVersion + event.gameConfigVersion + event.eventData.text);
    return expected.size() == event.eventDataHash.size() &&
           CRYPTO_memcmp(expected.data(), event.eventDataHash.data(), expected.size()) == 0;
}

}  // namespace

void LocalServer::GameEventBatch(const httplib::Request& request, httplib::Response& response) {
    const std::string userId = request.matches[1];
    const std::string sessionId = request.matches[2];
    const std::optional<std::string> body = ReadBody(request, response);
    if (!body) {
        return;
    }
    BatchRequest batch;
    try {
        batch = FromJson<BatchRequest>(*body, {.source = "game event batch"});
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, fault.what());
        return;
    }
    if (batch.gameEvents.size() > kLargestBatch) {
        ServerAnswers::Error(
            response, 413, kTooManyEvents,
            fmt::format("A batch may hold at most {} game events, not {}", kLargestBatch, batch.gameEvents.size()));
        return;
    }

    std::vector<std::string> types;
    for (const GameEvent& event : batch.gameEvents) {
        types.push_back(event.gameEventType);
    }
    const auto failed = [](std::string_view when) -> ServerAnswer {
        return {.status = 500,
                .body = ToJson(ErrorResponse{
                    .errorCode = kInternalError,
                    .message = fmt::format("This back end was told to fail this batch {} applying it", when)})};
    };
    bool loseAnswer = false;
    // The events are applied in turns on the rules thread, each of one event at least and kBatchTurn at most, so that
    // another player's request waits for one turn, never for a whole batch. Each event is its own transaction anyway.
    // A batch that fits in one turn, as nearly every batch does, is checked, applied and answered in that one turn:
    // it waits for one commit of the shared transaction, not for one before, one for its events and one after.
    BatchAnswer results;
    results.eventResults.emplace();
    size_t next = 0;
    bool started = false;
    std::optional<ServerAnswer> answered;
    while (!answered) {
        answered = rules->Run([&]() -> std::optional<ServerAnswer> {
            // A newer login may have ended the session between two turns: the rest waits for the new one.
            if (auto refused = RefuseUnlessSession(userId, sessionId)) {
                return refused;
            }
            if (!std::exchange(started, true)) {
                if (TakeFault(options.failedBatches, types)) {
                    return failed("before");
                }
                if (auto thrown = ThrowOnRequest(batch.gameEvents)) {
                    return thrown;
                }
            }
            const auto turnEnds = std::chrono::steady_clock::now() + kBatchTurn;
            try {
                while (next < batch.gameEvents.size()) {
                    results.eventResults->push_back(ApplyGameEvent(userId, batch.gameEvents[next++]));
                    if (std::chrono::steady_clock::now() >= turnEnds) {
                        break;
                    }
                }
            } catch (...) {
                // The events applied before the fault stay in the shared transaction, and their state with them.
                WriteHeldState();
                throw;
            }
            // The state as the batch's events leave it, held until the turn ends: read before it is stored.
            const bool toldOfAnotherClock = options.allowCheats && next == batch.gameEvents.size() && held &&
                                            held->userId == userId && ToldOfAnotherClock(*held->player, *database);
            // Before anything else reads the player's state, and before the shared transaction may commit.
            WriteHeldState();
            if (next < batch.gameEvents.size()) {
                return std::nullopt;
            }
            bool tellTheState = toldOfAnotherClock;
            for (size_t index = 0; index < batch.gameEvents.size(); ++index) {
                const EventResultDto& result = results.eventResults->at(index);
                tellTheState = tellTheState || RefusesAnAppliedEvent(batch.gameEvents[index], result) ||
                               FillsTheInbox(batch.gameEvents[index], result) ||
                               MovesTheDeviceClock(batch.gameEvents[index], result, *database);
            }
            if (tellTheState) {
                results.player = RawJson{ToJson(PlayerStateNow(userId))};
            }
            if (TakeFault(options.failedAfterApplying, types)) {
                return failed("after");
            }
            loseAnswer = TakeFault(options.lostAnswers, types);
            return ServerAnswer{.body = ToJson(results)};
        });
    }
    const ServerAnswer& answer = *answered;
    if (!options.answerDelays.empty()) {
        HoldAnswer(types);
    }
    if (answer.status == 200) {
        HoldFor(FakeDataDelay(batch.gameEvents, answer.body));
    }
    if (loseAnswer) {
        // The status line and headers go out, then the connection closes where the body would begin: the client
        // cannot read what was applied, as when a network drops an answer on its way.
        response.set_content_provider(answer.body.size(), "application/json",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    ServerAnswers::Json(response, answer.body, answer.status);
}

std::optional<ServerAnswer> LocalServer::RefuseUnlessSession(const std::string& userId, const std::string& sessionId) {
    if (!accounts->Exists(userId)) {
        return ServerAnswer{
            .status = 500,
            .body = ToJson(ErrorResponse{.errorCode = ErrorCodes::no_such_user, .message = "No such user"})};
    }
    if (!accounts->IsSession(userId, sessionId)) {
        return ServerAnswer{.status = 500,
                            .body = ToJson(ErrorResponse{.errorCode = ErrorCodes::invalid_session,
                                                         .message = "The session has ended"})};
    }
    return std::nullopt;
}

bool LocalServer::TakeFault(std::map<std::string, int>& faults, const std::vector<std::string>& eventTypes) {
    for (const std::string& type : eventTypes) {
        const auto found = faults.find(type);
        if (found == faults.end() || found->second == 0) {
            continue;
        }
        if (found->second > 0) {
            --found->second;
        }
        return true;
    }
    return false;
}

void LocalServer::HoldAnswer(const std::vector<std::string>& eventTypes) {
    std::chrono::milliseconds delay{0};
    for (const std::string& type : eventTypes) {
        if (const auto found = options.answerDelays.find(type); found != options.answerDelays.end()) {
            delay = std::max(delay, found->second);
        }
    }
    HoldFor(delay);
}

std::optional<ServerAnswer> LocalServer::ThrowOnRequest(const std::vector<GameEvent>& events) const {
    if (!options.allowCheats) {
        return std::nullopt;
    }
    for (const GameEvent& event : events) {
        if (event.gameEventType != kThrowException) {
            continue;
        }
        ServerExceptionRequestDto request;
        try {
            request = FromJson<ServerExceptionRequestDto>(event.eventData.text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // The answer is as long as asked, within what one answer may hold.
        const auto size = static_cast<size_t>(std::clamp<int64_t>(request.outputSize, 0, kLargestBody / 2));
        return ServerAnswer{
            .status = 500,
            .body = ToJson(ErrorResponse{.errorCode = "server_exception",
                                         .message = "The developers' cheat threw " + std::string(size, 'x')})};
    }
    return std::nullopt;
}

std::chrono::milliseconds LocalServer::FakeDataDelay(const std::vector<GameEvent>& events,
                                                     const std::string& answerBody) {
    std::chrono::milliseconds delay{0};
    BatchAnswer answered;
    try {
        answered = FromJson<BatchAnswer>(answerBody, {.source = "batch answer"});
    } catch (const std::exception&) {
        return delay;
    }
    for (size_t i = 0; i < events.size() && answered.eventResults && i < answered.eventResults->size(); ++i) {
        if (events[i].gameEventType != kCreateFakeData || (*answered.eventResults)[i].eventResultType != "SUCCESS") {
            continue;
        }
        const auto request = FromJson<CheatCreateFakeDataRequestDto>(events[i].eventData.text);
        delay = std::max(delay, std::min(std::chrono::milliseconds(request.delayMs), kLongestFakeDelay));
    }
    return delay;
}

void LocalServer::HoldFor(std::chrono::milliseconds delay) {
    if (delay <= std::chrono::milliseconds::zero()) {
        return;
    }
    // On the connection's own thread: the rules and every other connection go on meanwhile.
    std::unique_lock lock(stopMutex);
    if (delay == kNeverAnswer) {
        stopped.wait(lock, [this] { return stopping; });
    } else {
        stopped.wait_for(lock, delay, [this] { return stopping; });
    }
}

GameEventOutcome LocalServer::WithinTheLimits(GameEventOutcome outcome, const GameEvent& event,
                                              const std::string& userId, size_t stateSize) {
    if (outcome.responseData.size() > kLargestEventAnswer) {
        return GameEventOutcome::Refuse(
            kEventTooLarge, fmt::format("The answer to {} would hold {} bytes, and one may hold at most {}",
                                        event.gameEventType, outcome.responseData.size(), kLargestEventAnswer));
    }
    // A state over the limit already (the limit came later) may still shrink, or stay as it is.
    const auto storedSize = [&] {
        return held && held->userId == userId ? held->text.size() : PlayerStates::StoredSize(*database, userId);
    };
    if (stateSize > options.largestPlayerState && stateSize > storedSize()) {
        return GameEventOutcome::Refuse(
            kEventTooLarge, fmt::format("{} would grow the player's state to {} bytes, and one may hold at most {}",
                                        event.gameEventType, stateSize, options.largestPlayerState));
    }
    return outcome;
}

EventResultDto LocalServer::ApplyGameEvent(const std::string& userId, const GameEvent& event) {
    if (event.eventId.empty()) {
        return ResultOf(event.eventId,
                        GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, "A game event needs an id"));
    }
    const auto apply = [&] {
        auto stored = database->Prepare("SELECT result FROM game_events WHERE user_id = ? AND event_id = ?");
        if (stored.Bind(1, userId).Bind(2, event.eventId).Step()) {
            return FromJson<EventResultDto>(stored.Text(0), {.source = "stored game event result"});
        }

        EventResultDto result;
        if (!DigestMatches(event, options.integrityText)) {
            result = ResultOf(event.eventId, GameEventOutcome::Refuse(kInvalidDigest,
                                                                      fmt::format("The digest of {} {} does not match",
                                                                                  event.gameEventType, event.eventId)));
        } else if (const auto refused = options.refusals.find(event.gameEventType);
                   refused != options.refusals.end() && refused->second != 0) {
            // Only on the rules thread, so the count needs no lock.
            if (refused->second > 0) {
                --refused->second;
            }
            result =
                ResultOf(event.eventId, GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                                                 fmt::format("This back end was told to refuse {} {}",
                                                                             event.gameEventType, event.eventId)));
        } else {
            const GameEventOutcome outcome = HandleForPlayer(userId, event, false);
            result = ResultOf(event.eventId, outcome);
        }
        database->Prepare("INSERT INTO game_events (user_id, event_id, result) VALUES (?, ?, ?)")
            .Bind(1, userId)
            .Bind(2, event.eventId)
            .Bind(3, ToJson(result))
            .Step();
        return result;
    };
    EventResultDto result;
    try {
        result = database->InTransaction(apply);
    } catch (...) {
        staged.reset();
        throw;
    }
    // The event's state counts only once everything that it wrote has been kept.
    if (staged) {
        held = std::move(staged);
        staged.reset();
    }
    return result;
}

GameEventOutcome LocalServer::HandleForPlayer(const std::string& userId, const GameEvent& event, bool playerEvent) {
    if (std::optional<std::string> over = OverTheLimits(event)) {
        return GameEventOutcome::Refuse(kEventTooLarge, *over);
    }
    // What others see is brought up to now first: the bots' turns that no tick has reached yet, which may change
    // other players, and the player's own state, which is read after them.
    if (playerEvent && content != nullptr) {
        SharedRows bots(*database, *channels, "", ServerClock::NowMs(*database, options.allowCheats),
                        &handlers->LeavingOfFeatures());
        ServerBots::CatchUp(bots, handlers->BotActions());
        bots.Commit();
    }
    // Parsed again only when something else wrote it since this thread's last event of the player.
    PlayerStateDto player = StateForEvent(userId);
    // Read for each event: a time travel earlier in the batch counts from the next event on.
    const int64_t gameNowMs = ServerClock::NowMs(*database, options.allowCheats);
    // The handlers see the live events of the moment, which the next full state brings the client too; those that
    // join are told on the player's channel once the event is applied, so that the device asks for them.
    const std::vector<std::string> joined = liveEvents->Refresh(player, content.get(), gameNowMs);
    // A week's offer made here is told on the player's channel, which the device asks after at once.
    if (ServerOffers::RefreshWeeklyOffer(player, gameNowMs)) {
        channels->Push(ServerChannels::UserChannel(userId), "NewOfferAvailable",
                       ToJson(NewOfferAvailableChannelEventDto{.productIds = {ServerOffers::kWeeklyOffer}}), gameNowMs);
    }
    ServerQuests::RenewEnded(player, content.get(), gameNowMs);
    GameRounds rounds(*database, userId);
    SharedRows shared(*database, *channels, userId, gameNowMs, &handlers->LeavingOfFeatures());
    GameEventContext context{.userId = userId,
                             .player = player,
                             .channels = *channels,
                             .config = config.get(),
                             .content = content.get(),
                             .gameConfigState = &gameConfigState,
                             .rounds = &rounds,
                             .shared = &shared,
                             .liveEvents = liveEvents.get(),
                             .nowMs = gameNowMs,
                             .machineNowMs = ServerClock::MachineNowMs(options.machineClockRate, options.allowCheats),
                             .cheatsAllowed = options.allowCheats,
                             .refusedScoreLanes = &options.refusedScoreLanes,
                             .guildStateParts = &handlers->GuildStateParts()};
    // The boards of the runs that joined stand before the device, told of them, asks after them.
    if (!joined.empty()) {
        LiveEventBoards::Keep(shared, *liveEvents, userId, player);
    }
    // The shared records that a handler writes go straight to the database; a refusal takes them back to
    // here, while the event's stored result stays.
    database->Execute("SAVEPOINT handler");
    GameEventOutcome outcome =
        playerEvent ? handlers->HandlePlayerEvent(context, event) : handlers->Handle(context, event);
    std::string stored;
    if (!outcome.failure) {
        PlayerStates::MakeWhole(player);
        stored = ToJson(player);
        outcome = WithinTheLimits(std::move(outcome), event, userId, stored.size());
    }
    if (outcome.failure) {
        database->Execute("ROLLBACK TO handler");
        database->Execute("RELEASE handler");
    } else {
        database->Execute("RELEASE handler");
        if (playerEvent) {
            PlayerStates::SaveText(*database, userId, stored);
        }
        rounds.Commit();
        shared.Commit();
        if (!joined.empty()) {
            channels->Push(ServerChannels::UserChannel(userId), "NewLiveEventAvailable",
                           ToJson(NewLiveEventAvailableChannelEventDto{.liveEventIds = joined}), gameNowMs);
        }
        if (options.onEventApplied && !playerEvent) {
            options.onEventApplied(userId, event);
        }
        if (playerEvent) {
            playerStates->Keep(userId, std::move(stored), std::move(player));
        } else {
            staged = HeldState{.userId = userId,
                               .text = std::move(stored),
                               .player = std::make_shared<PlayerStateDto>(std::move(player))};
        }
    }
    return outcome;
}

PlayerStateDto LocalServer::StateForEvent(const std::string& userId) {
    if (held && held->userId == userId) {
        return *held->player;
    }
    WriteHeldState();
    return playerStates->Load(*database, userId);
}

void LocalServer::WriteHeldState() {
    if (!held) {
        return;
    }
    HeldState state = std::move(*held);
    held.reset();
    PlayerStates::SaveText(*database, state.userId, state.text);
    playerStates->Keep(state.userId, std::move(state.text), std::move(*state.player));
}

}  // namespace grix
