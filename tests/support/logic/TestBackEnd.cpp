/*
 * Answers the SDK's requests from a small in-memory model of one user, one session and the game
 * events applied so far. The server hands each request to Answer, which picks the player-event or
 * the batch handler by the start of the path. Tests script the answers through the setters and
 * read the outcome through the counters, while requests arrive on the server's threads, so one
 * mutex guards all of that state. A session must come from REGISTER_USER or CONNECT before batches
 * and most player events are accepted.
 */
#include "support/logic/TestBackEnd.h"

#include <algorithm>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "base/Json.h"
#include "base/Require.h"
#include "base/Strings.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventDtos.h"

namespace grix {
namespace {

using Response = LoopbackServer::Response;
using Delivery = LoopbackServer::Delivery;

struct BatchRequest {
    std::vector<GameEvent> gameEvents;
    std::string installId;
    int retryCount = 0;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, gameEvents, installId, retryCount); }
};

// Read from both REGISTER_USER and CONNECT; the user id matters only for CONNECT, as registration
// assigns a new one.
struct SecretOnly {
    std::string clientSecret;
    std::string userId;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, clientSecret, userId); }
};

// The data is inserted as it stands, so it must be valid JSON itself. Doubled braces are literal
// ones to fmt: Success("{}") ends in "eventResponseData":{}}}.
std::string Success(std::string_view data) {
    return fmt::format(R"({{"eventResult":{{"eventId":"e","eventResultType":"SUCCESS","eventResponseData":{}}}}})",
                       data);
}

// The refusal is told in the body alone; the callers leave the HTTP status at its default, so a
// client has to read the result type to notice it.
std::string Failure(std::string_view code) {
    return fmt::format(
        R"({{"eventResult":{{"eventId":"e","eventResultType":"FAILURE","failure":{{"failureType":"{}","failureData":{{"type":"t","message":"m"}}}}}}}})",
        code);
}

// One entry of a batch's "eventResults" list. Unlike the single player-event answer it carries the
// real event id, by which a result can be matched to its event.
std::string Result(const std::string& eventId, std::string_view type, std::string_view data = R"({"ok":true})") {
    return fmt::format(R"({{"eventId":"{}","eventResultType":"{}","eventResponseData":{}}})", eventId, type, data);
}

}  // namespace

// `server` is the last member declared, so the state that Answer uses is complete before a request
// can arrive, and the server is destroyed before that state is.
TestBackEnd::TestBackEnd() : server([this](const LoopbackServer::Request& request) { return Answer(request); }) {}

TestBackEnd::~TestBackEnd() = default;

void TestBackEnd::SetResponseData(const std::string& gameEventType, std::string responseJson) {
    const std::lock_guard lock(mutex);
    responseData[gameEventType] = std::move(responseJson);
}

void TestBackEnd::SetFailure(const std::string& gameEventType, std::string failureType) {
    const std::lock_guard lock(mutex);
    failures[gameEventType] = std::move(failureType);
}

// Drops both the failure for the whole type and those tied to a data text, so neither kind
// outlasts the call.
void TestBackEnd::ClearFailure(const std::string& gameEventType) {
    const std::lock_guard lock(mutex);
    failures.erase(gameEventType);
    std::erase_if(dataFailures, [&](const DataFailure& failure) { return failure.gameEventType == gameEventType; });
}

// Adds to the earlier entries rather than replacing them. If several match one event, the one
// added last decides, and it also overrides a SetFailure for the type.
void TestBackEnd::SetFailureWhere(const std::string& gameEventType, std::string dataText, std::string failureType) {
    const std::lock_guard lock(mutex);
    dataFailures.push_back({gameEventType, std::move(dataText), std::move(failureType)});
}

void TestBackEnd::SetPlayerEventResponse(const std::string& playerEventType, std::string responseJson) {
    const std::lock_guard lock(mutex);
    playerEventResponses[playerEventType] = std::move(responseJson);
}

void TestBackEnd::SetPlayerEventFailure(const std::string& playerEventType, std::string failureType) {
    const std::lock_guard lock(mutex);
    if (failureType.empty()) {
        playerEventFailures.erase(playerEventType);
    } else {
        playerEventFailures[playerEventType] = std::move(failureType);
    }
}

// Faults queue behind those still waiting, and each batch that arrives with a valid session uses
// up one.
void TestBackEnd::AddFaults(const std::vector<Fault>& added) {
    const std::lock_guard lock(mutex);
    faults.insert(faults.end(), added.begin(), added.end());
}

void TestBackEnd::SetAppStartStatus(std::string status) {
    const std::lock_guard lock(mutex);
    appStartStatus = std::move(status);
}

void TestBackEnd::SetPlayerState(std::string playerJson) {
    const std::lock_guard lock(mutex);
    playerState = std::move(playerJson);
}

std::vector<std::string> TestBackEnd::AppliedEventIds() const {
    const std::lock_guard lock(mutex);
    return appliedEventIds;
}

int TestBackEnd::TimesApplied(const std::string& gameEventType) const {
    const std::lock_guard lock(mutex);
    const auto found = timesApplied.find(gameEventType);
    return found != timesApplied.end() ? found->second : 0;
}

// Counts resends too, and batches that a fault then spoiled, but not batches refused for want of a
// session.
int TestBackEnd::TimesSent(const std::string& eventId) const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(std::ranges::count(sentEventIds, eventId));
}

std::vector<std::string> TestBackEnd::PlayerEventTypes() const {
    const std::lock_guard lock(mutex);
    return playerEventTypes;
}

int TestBackEnd::BatchCount() const {
    const std::lock_guard lock(mutex);
    return batchCount;
}

// The empty check matters before the first registration and after a dropped session: without it, a
// path ending in a bare "/sessionId/" would pass.
bool TestBackEnd::IsSession(const std::string& path) const {
    return !sessionId.empty() && path.ends_with("/sessionId/" + sessionId);
}

// The lock is held for the whole answer, so requests are handled one at a time. The handlers and
// IsSession rely on it and must not lock again, because std::mutex is not recursive.
Response TestBackEnd::Answer(const LoopbackServer::Request& request) {
    const std::lock_guard lock(mutex);
    if (request.path.starts_with("/player2/")) {
        return AnswerPlayerEvent(request);
    }
    if (request.path.starts_with("/game3/")) {
        return AnswerBatch(request);
    }
    return Response{.status = 404, .body = "no such service", .contentType = "text/html"};
}

// The order of the checks is the rule here: app start, registration and connect work without a
// session, everything after them needs one. The type is noted first, so PlayerEventTypes also
// lists events that are refused. Scripted failures and responses are looked up last and so do not
// affect the types handled above them.
Response TestBackEnd::AnswerPlayerEvent(const LoopbackServer::Request& request) {
    const auto wrapper = FromJson<PlayerEventWrapper>(request.body);
    const std::string& type = wrapper.playerEvent.playerEventType;
    playerEventTypes.push_back(type);
    if (type == "APP_START") {
        return Response{.body =
                            Success(fmt::format(R"({{"status":"{}","serverTime":"1700000000000"}})", appStartStatus))};
    }
    if (type == "REGISTER_USER" || type == "CONNECT") {
        // The event data is JSON held as text inside the wrapper, so it takes a second parse.
        const auto request_ = FromJson<SecretOnly>(wrapper.playerEvent.playerEventData.text);
        if (type == "REGISTER_USER") {
            // The first registration gives "user1" and "session1x". A connect then gives
            // "session2x", and a further registration "user3", as both names draw on the same
            // counter. Registering replaces the stored user and secret, so the former user can no
            // longer connect.
            userId = fmt::format("user{}", sessionCount + 1);
            clientSecret = request_.clientSecret;
        } else if (request_.userId != userId || request_.clientSecret != clientSecret) {
            return Response{.body = Failure("no_such_user")};
        }
        // Only one session is kept, so a new one makes requests with the former id invalid.
        sessionId = fmt::format("session{}x", ++sessionCount);
        return Response{
            .body = Success(fmt::format(R"({{"userData":{{"sessionId":"{}","userId":"{}"}}}})", sessionId, userId))};
    }
    if (!IsSession(request.path)) {
        return Response{.body = Failure("invalid_session")};
    }
    if (type == "GET_PLAYER_2" || type == "GET_PLAYER") {
        // The default record holds the number of applied events: after three it is {"applied":3}.
        const std::string player =
            playerState.empty() ? fmt::format(R"({{"applied":{}}})", appliedEventIds.size()) : playerState;
        return Response{.body = Success(fmt::format(R"({{"player":{}}})", player))};
    }
    // A scripted failure wins over a scripted response for the same type, and the response is back
    // once the failure is cleared.
    if (const auto refused = playerEventFailures.find(type); refused != playerEventFailures.end()) {
        return Response{.body = Failure(refused->second)};
    }
    if (const auto scripted = playerEventResponses.find(type); scripted != playerEventResponses.end()) {
        return Response{.body = Success(scripted->second)};
    }
    return Response{.body = Success("{}")};
}

// Goes from session check to fault to normal handling. The batch is counted before the session
// check, but a fault is taken only after it, so a batch without a session leaves the scripted
// faults for later ones.
Response TestBackEnd::AnswerBatch(const LoopbackServer::Request& request) {
    batchCount++;
    if (!IsSession(request.path)) {
        return Response{.status = 500, .body = R"({"errorCode":"invalid_session","message":"no session"})"};
    }
    const auto batch = FromJson<BatchRequest>(request.body);
    // Noted before any fault acts, so TimesSent sees the events of failed batches as well.
    for (const GameEvent& gameEvent : batch.gameEvents) {
        sentEventIds.push_back(gameEvent.eventId);
    }

    std::optional<Fault> fault;
    if (!faults.empty()) {
        fault = faults.front();
        faults.pop_front();
    }
    // Without a fault the value falls back to Partial, which just leaves the switch. The later
    // comparisons use the optional itself, and an empty one equals neither Partial nor LoseAnswer,
    // so such a batch is handled in full.
    switch (fault.value_or(Fault::Partial)) {
        case Fault::Status500:
            if (fault) {
                return Response{.status = 500, .body = "{}"};
            }
            break;
        case Fault::ServerError:
            return Response{.status = 500, .body = R"({"errorCode":"internal_error","message":"told to fail"})"};
        case Fault::Garbage:
            return Response{.body = "{\"eventResults\": [ garbage"};
        case Fault::BreakOff:
            return Response{.body = R"({"eventResults":[{"eventId":"x","eventResultType":"SUCCESS"}]})",
                            .delivery = Delivery::BreakOff};
        case Fault::DropSession:
            // The user and secret are kept, so the client can CONNECT again with them; until then
            // its batches are refused.
            sessionId.clear();
            return Response{.status = 500, .body = R"({"errorCode":"invalid_session","message":"session ended"})"};
        case Fault::Reconcile: {
            std::vector<std::string> results;
            // Three events give FAILURE_RECONCILE, SUCCESS, SUCCESS, yet returning here leaves the
            // applied ids as they were.
            for (size_t i = 0; i < batch.gameEvents.size(); i++) {
                results.push_back(Result(batch.gameEvents[i].eventId, i == 0 ? "FAILURE_RECONCILE" : "SUCCESS"));
            }
            return Response{.body = fmt::format(R"({{"eventResults":[{}]}})", Join(results, ","))};
        }
        case Fault::Silence:
            return Response{.delivery = Delivery::Never};
        // These two do change the state, so they go on to the loop below and take effect there.
        case Fault::LoseAnswer:
        case Fault::Partial:
            break;
    }

    std::vector<std::string> results;
    for (const GameEvent& gameEvent : batch.gameEvents) {
        // An event id counts once however often it is sent. A resend after a lost answer gets a
        // result again, but TimesApplied stays the same.
        if (std::ranges::find(appliedEventIds, gameEvent.eventId) == appliedEventIds.end()) {
            appliedEventIds.push_back(gameEvent.eventId);
            ++timesApplied[gameEvent.gameEventType];
        }
        std::optional<std::string> failureType;
        if (const auto failure = failures.find(gameEvent.gameEventType); failure != failures.end()) {
            failureType = failure->second;
        }
        // No break on a match, which is what lets the last matching entry win.
        for (const DataFailure& failure : dataFailures) {
            if (failure.gameEventType == gameEvent.gameEventType &&
                gameEvent.eventData.text.find(failure.dataText) != std::string::npos) {
                failureType = failure.failureType;
            }
        }
        if (failureType) {
            results.push_back(fmt::format(
                R"({{"eventId":"{}","eventResultType":"FAILURE","failure":{{"failureType":"{}","failureData":{{"type":"t","message":"m"}}}}}})",
                gameEvent.eventId, *failureType));
            continue;
        }
        const auto data = responseData.find(gameEvent.gameEventType);
        results.push_back(data == responseData.end() ? Result(gameEvent.eventId, "SUCCESS")
                                                     : Result(gameEvent.eventId, "SUCCESS", data->second));
        // With three events that all succeed, the answer holds one result, and the other two are
        // neither applied nor answered.
        if (fault == Fault::Partial) {
            break;
        }
    }
    const std::string body = fmt::format(R"({{"eventResults":[{}]}})", Join(results, ","));
    // By now the events are recorded, so the client sees a broken connection for work that was
    // done, and a resend meets the check for known ids.
    if (fault == Fault::LoseAnswer) {
        return Response{.body = body, .delivery = Delivery::BreakOff};
    }
    return Response{.body = body};
}

// The address is made on the first call and shared by all later ones. The socket stays open on
// purpose, as closing it would give the port up.
std::string RefusingUrl() {
    // A port that a closed server gave back may be taken at once by another test process's server, which would then
    // answer. A socket bound and never listening keeps the port for this process, and the system refuses every
    // connection to it.
    static const std::string url = [] {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Require(socket >= 0, "no socket for a refusing address");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname then reads the choice back, which
        // works only after bind.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        Require(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0,
                "no port for a refusing address");
        return fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    }();
    return url;
}

}  // namespace grix
