/*
 * Lets the server's tests talk to a running server over HTTP on the local machine, with the JSON
 * written out by hand where the exact text matters. A test registers first and gets a Login, whose
 * two ids then go into the path of each batch, state request and poll. Answers are nested: the
 * body wraps an event result, whose response text is itself JSON and is parsed again. The free
 * functions at the end build the events for a batch and read its results.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "base/Json.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/services/GameServiceClient.h"
#include "sdk/services/UserServiceDtos.h"
#include "server/LocalServer.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"

namespace grix {
/// What the server's tests speak the protocol with.
namespace servertest {

using namespace std::chrono_literals;

// Each test's data lives in the folder it passes, so servers with different folders share nothing
// there. The package is read from the build folder and must have been made beforehand.
inline LocalServer::Options TestOptions(const TempFolder& folder) {
    return LocalServer::Options{
        .dataFolder = folder.Path(),
        .integrityText = GameEvent::IntegrityText(),
        .adminKey = "test-admin-key",
        .packageFolder = ProjectFolders::Build() / "package",
        .pollLimit = 2s,
        .allowCheats = true,
    };
}

// Both ids are issued by the server at registration. Connect is the call that takes the secret in
// place of the session id.
struct Login {
    std::string userId;
    std::string sessionId;
};

/// Speaks the protocol directly, for what the SDK never sends on its own.
class RawClient {
public:
    // The ten seconds are well above the two-second poll limit in TestOptions, so an idle long
    // poll is answered before the client gives up.
    explicit RawClient(int port) : client("127.0.0.1", port) { client.set_read_timeout(10s); }

    // The data is pasted in as JSON, not as a quoted string, so it must be a complete value: "{}"
    // for nothing, since an empty string would leave the body malformed. The doubled braces are
    // fmt's way of writing single ones.
    httplib::Result PlayerEvent(const std::string& path, const std::string& type, const std::string& data) {
        return client.Post(
            path, fmt::format(R"({{"playerEvent":{{"playerEventType":"{}","playerEventData":{}}}}})", type, data),
            "application/json");
    }

    // Needs a server that answers, as the reply is read without a check. The secret goes into the
    // JSON unescaped, so it may not contain quotes or backslashes.
    Login Register(const std::string& secret) {
        const auto answer =
            PlayerEvent("/player2/", "REGISTER_USER", fmt::format(R"({{"clientSecret":"{}"}})", secret));
        const auto result = FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
        const auto connected = FromJson<ConnectResponseDto>(result.eventResponseData.text);
        return {connected.userData.userId, connected.userData.sessionId};
    }

    // Hands back the whole result instead of a Login, so that a refused connection can be examined
    // as well.
    EventResultDto Connect(const std::string& userId, const std::string& secret) {
        const auto answer = PlayerEvent("/player2/userId/" + userId, "CONNECT",
                                        fmt::format(R"({{"userId":"{}","clientSecret":"{}"}})", userId, secret));
        return FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
    }

    // Sends the events in one request, in the order given; two events become
    // "gameEvents":[first,second]. The raw HTTP answer is returned, so a test can read the results
    // and the rest of the body.
    httplib::Result Batch(const Login& login, const std::vector<GameEvent>& events) {
        std::vector<std::string> texts;
        for (const GameEvent& event : events) {
            texts.push_back(ToJson(event));
        }
        return client.Post(fmt::format("/game3/userId/{}/sessionId/{}", login.userId, login.sessionId),
                           fmt::format(R"({{"gameEvents":[{}]}})", fmt::join(texts, ",")), "application/json");
    }

    PlayerStateDto State(const Login& login) {
        const auto answer = PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                        "GET_PLAYER_2", "{}");
        const auto result = FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
        // The player sits two layers down: the result's text is parsed into a response, and that
        // response's own text into the state.
        return FromJson<PlayerStateDto>(FromJson<GetPlayerResponseDto>(result.eventResponseData.text).player.text);
    }

    /// A player event on the player's session, answered as the client's player-event service reads it.
    EventResultDto Ask(const Login& login, const std::string& type, const std::string& data) {
        const auto answer =
            PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", login.userId, login.sessionId), type, data);
        // EXPECT records the failure but lets the test go on, so a result still has to be
        // returned. Its type "no answer" passes through Outcome and can't be mistaken for
        // "SUCCESS".
        EXPECT_TRUE(answer);
        if (!answer) {
            return EventResultDto{.eventResultType = "no answer"};
        }
        return FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
    }

    /// Long-polls the channels from after their numbers: the events told on each, none when the poll's time is up.
    GetChannelEventsResponseDto Poll(const Login& login, const std::vector<ChannelDto>& channels) {
        GetChannelEventsRequestDto request;
        request.channels = channels;
        const auto answer = client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                        ToJson(request), "application/json");
        EXPECT_TRUE(answer);
        // An answer with a status other than 200 gives an empty response without failing the test;
        // a missing answer has already failed it above.
        return answer && answer->status == 200 ? FromJson<GetChannelEventsResponseDto>(answer->body)
                                               : GetChannelEventsResponseDto();
    }

    /// Long-polls the player's own channel from after `seq`: the events it tells, none when the poll's time is up.
    std::vector<ChannelEventDto> UserChannel(const Login& login, int64_t seq) {
        const auto answer =
            client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                        fmt::format(R"({{"channels":[{{"name":"user","seq":{}}}]}})", seq), "application/json");
        EXPECT_TRUE(answer);
        // A poll left unanswered, as one held past the client's wait on a loaded machine, tells nothing.
        if (!answer || answer->status != 200) {
            return {};
        }
        const auto events = FromJson<GetChannelEventsResponseDto>(answer->body).events;
        // Points into the local events, so the list is copied out on return. A channel that is
        // absent gives an empty list.
        const std::vector<ChannelEventDto>* own = events.Find("user");
        return own != nullptr ? *own : std::vector<ChannelEventDto>{};
    }

    // Public so that tests can post to routes that have no method here, such as the ones under
    // /dev.
    httplib::Client client;
};

// Takes the id first, while GameEvent takes the data first; all three are strings, so the compiler
// would not notice a swap. The data must be JSON text.
inline GameEvent Plain(const std::string& id, const std::string& type, const std::string& data) {
    return GameEvent(data, id, type, "1700000000000", "universe1", "config1", "multi1", false, std::nullopt, nullptr);
}

inline GameEvent FtueStep(const std::string& id, const std::string& step) {
    return Plain(id, "COMPLETE_FTUE_STEP", fmt::format(R"({{"ftueStep":"{}"}})", step));
}

// Differs from Plain in carrying cheat data where that passes none.
inline GameEvent Cheat(const std::string& id, const std::string& type, const std::string& data) {
    return GameEvent(data, id, type, "1700000000000", "universe1", "config1", "multi1", false,
                     CheatData(true, true, false, false), nullptr);
}

inline std::vector<EventResultDto> Results(const httplib::Result& answer) {
    return FromJson<GameEventResults>(answer->body).eventResults.value();
}

/// The first result's failure type, or "SUCCESS".
inline std::string Outcome(const EventResultDto& result) {
    // A failure wins over the result type. Without one the type is returned as it stands, which is
    // "SUCCESS" for an event that went through.
    return result.failure ? result.failure->failureType : result.eventResultType;
}

/// The result's answer, read as a T; a failure is added, with the back end's message, unless the result succeeded.
template <typename T>
T AnswerOf(const EventResultDto& result) {
    // The failure data may be absent even when there is a failure, so both are checked before the
    // message is read.
    EXPECT_EQ(Outcome(result), "SUCCESS")
        << (result.failure && result.failure->failureData ? result.failure->failureData->message : std::string());
    // An empty text is read as an empty object, giving a T with its defaults. This runs after a
    // failed check too, as EXPECT does not stop the test.
    return FromJson<T>(result.eventResponseData.text.empty() ? "{}" : result.eventResponseData.text);
}

}  // namespace servertest
}  // namespace grix
