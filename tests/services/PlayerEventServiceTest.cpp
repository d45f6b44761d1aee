/*
 * Checks the requests PlayerEventService sends and how it reports the answers, using a loopback
 * server that replies with a canned success. A call builds an envelope with a playerEvent inside,
 * posts it on a path holding the user and session ids, and ends in a callback with either a record
 * or an error. The tests step the client until that callback has run and then read the last
 * request body back from the server. The session id is shared static state, set before and cleared
 * after each test.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "messages/requests/SignInRequests.h"
#include "messages/responses/AccountResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/ProfileResponses.h"
#include "messages/responses/PvpResponses.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/login/SessionHandler.h"
#include "services/PlayerEventService.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

// The response data is an empty object, which still counts as a record: the callback gets a value
// whose fields are at their defaults.
constexpr const char* kSuccess =
    R"({"eventResult":{"eventId":"1","eventResultType":"SUCCESS","eventResponseData":{}}})";

class PlayerEventServiceTest : public testing::Test {
protected:
    PlayerEventServiceTest() {
        multiConfig.multiConfigHash = "multiBuiltIn";
        client.SaveData().GetUserData().userId = "user7";
        SessionHandler::SetSessionId("session3");
    }

    // The id is static and would otherwise leak into whichever test runs next in the same process.
    ~PlayerEventServiceTest() override { SessionHandler::ClearSessionId(); }

    /// The last request's envelope.
    JsonValue LastEnvelope() const {
        // With no request yet this gives a default JsonValue, so a check on a field fails instead
        // of reading past an empty list.
        const auto requests = server.Requests();
        return requests.empty() ? JsonValue() : JsonValue::Parse(requests.back().body);
    }

    // The order of these members matters: the client needs the server's URL, and the service is
    // built from the client, the settings and the config above it.
    LoopbackServer server{LoopbackServer::Response{.body = kSuccess}};
    TestSdkClient client{server.Url()};
    BuildSettings buildSettings;
    Settings settings;
    MultiConfigDataDto multiConfig;
    PlayerEventService service{client.Api(), client.PlayerEvents(), buildSettings, settings, multiConfig};
};

TEST_F(PlayerEventServiceTest, WithoutASessionTheCallbackHearsNotConnectedAtOnce) {
    // Undoes the fixture's session id, so the call has nothing to put in its path.
    SessionHandler::ClearSessionId();
    MaybeError heard;
    const int64_t id = service.ViewGuild("g1", "", [&](std::optional<ViewGuildResponseDto> record, MaybeError error) {
        EXPECT_FALSE(record);
        heard = error;
    });
    // No send was started, so there is no id to cancel. The callback has already run by now, which
    // is why heard can be checked without stepping.
    EXPECT_EQ(id, -1);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->ErrorCode(), "invalid_session");
    EXPECT_EQ(heard->Message(), "Not connected");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(PlayerEventServiceTest, PostsOnTheSessionPathAndHandsBackTheRecordOrTheFailure) {
    // Holds three states: empty while no answer has come, false for an answer without a record,
    // true for one with a record.
    std::optional<bool> gotRecord;
    const int64_t id = service.GetPlayerProfile(
        "other", [&](std::optional<PlayerInfoResponseDto> record, MaybeError) { gotRecord = record.has_value(); });
    EXPECT_GT(id, 0);  // retried, so cancellable
    // Retried sends go out as the service is stepped.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] {
        service.Update();
        return gotRecord.has_value();
    }));
    EXPECT_TRUE(*gotRecord);
    // Taken by value, so the checks below do not depend on how long the list returned by Requests
    // lives.
    const auto request = server.Requests().back();
    EXPECT_NE(request.path.find("/player2/userId/user7/sessionId/session3"), std::string::npos) << request.path;
    JsonValue envelope = LastEnvelope();
    EXPECT_EQ(envelope["playerEvent"]["playerEventData"], JsonValue::Parse(R"({"requestedUserId":"other"})"));

    // Replaces the canned success from here on. The HTTP exchange itself still succeeds; the
    // failure sits in the event result, and its failureType must become the error code.
    server.SetHandler([](const LoopbackServer::Request&) {
        return LoopbackServer::Response{
            .body = R"({"eventResult":{"eventId":"1","eventResultType":"FAILURE",)"
                    R"("failure":{"failureType":"guild_full","failureData":{"type":"t","message":"m"}}}})"};
    });
    MaybeError failure;
    // A separate flag is needed because an empty failure could mean either success or no answer
    // yet.
    bool answered = false;
    service.SendGuildChatMessage("g1", "hi", [&](std::optional<SendGuildChatMessageResponseDto> record, MaybeError e) {
        EXPECT_FALSE(record);
        failure = e;
        answered = true;
    });
    // Unlike the profile request above, this one is answered without stepping the service, so it
    // does not wait for service.Update to go out.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return answered; }));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->ErrorCode(), "guild_full");
}

TEST_F(PlayerEventServiceTest, EmptyRequestsSendAnEmptyObject) {
    int answers = 0;
    service.GetPvpLeaderboard([&](std::optional<GetPvpLeaderboardResponseDto>, MaybeError) { answers++; });
    service.GetPvpTrophyLeaderboard([&](std::optional<GetPvpTrophyLeaderboardResponseDto>, MaybeError) { answers++; });
    service.ListCoPresence([&](std::optional<ListCoPresenceResponseDto>, MaybeError) { answers++; });
    // Waits for all three answers, so the loop below sees a request from each call and not just
    // the first.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return answers == 3; }));
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(JsonValue::Parse(request.body)["playerEvent"]["playerEventData"], JsonValue::Parse("{}"))
            << request.body;
    }
}

TEST_F(PlayerEventServiceTest, ACheatWithoutAnAnswerRecordIsTrackedOnlyWhereTheBuildAllowsIt) {
    // The two flags differ on purpose, so the value that arrives tells which of them was used.
    // SetPlayerData must follow cheatableTracking and leave the flag out, while KickGuildMember
    // must follow tracking and send true.
    buildSettings.tracking = true;
    buildSettings.cheatableTracking = false;
    bool done = false;
    service.SetPlayerData("Ann", "a1", true, [&](MaybeError) { done = true; });
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return done; }));
    JsonValue cheatData = LastEnvelope()["playerEvent"]["cheatData"];
    EXPECT_EQ(cheatData["cheatEnabled"], JsonValue(true));
    EXPECT_EQ(cheatData.Find("trackingEnabled"), nullptr);  // false flags are left out

    // A cheat with an answer record always sends the build's flag.
    done = false;
    service.KickGuildMember("g1", "u2", true,
                            [&](std::optional<KickGuildMemberResponseDto>, MaybeError) { done = true; });
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return done; }));
    EXPECT_EQ(LastEnvelope()["playerEvent"]["cheatData"]["trackingEnabled"], JsonValue(true));
}

TEST_F(PlayerEventServiceTest, ConnectSendsTheSecretsButNeverLogsThem) {
    bool done = false;
    service.GoogleConnect("gid", "authCode42", "secret42", std::nullopt, false,
                          [&](std::optional<GoogleConnectResponseDto>, MaybeError) { done = true; });
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return done; }));
    JsonValue data = LastEnvelope()["playerEvent"]["playerEventData"];
    EXPECT_EQ(data["clientSecret"], JsonValue("secret42"));
    EXPECT_EQ(data["authCode"], JsonValue("authCode42"));
    // The log must leave out the same values that the request above has just been shown to carry.
    EXPECT_FALSE(TestLog::Contains("secret42"));
    EXPECT_FALSE(TestLog::Contains("authCode42"));
    // Proves that the request was logged at all; without it the two checks above would also pass
    // on an empty log.
    EXPECT_TRUE(TestLog::Contains(R"("googleId":"gid")"));
}

}  // namespace
}  // namespace grix
