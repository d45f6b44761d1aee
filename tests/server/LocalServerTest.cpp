/*
 * Starts real LocalServer instances on a temporary folder and talks to them over HTTP, mostly
 * through RawClient and in two tests through the client's own SDK. Most tests register a player,
 * send batches of events and compare the results with the state read afterwards. The rule that
 * recurs is that an event id is applied at most once and its stored result answers each resend,
 * even after a restart. Options put faults into the server: delays, refusals, failed batches, lost
 * answers and extra handlers. Device time stands still at a fixed moment, while delays and
 * timeouts are measured on the steady clock. Tests that leave requests waiting must stop the
 * server before they join the threads.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <httplib.h>

#include "base/Json.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/responses/AccountResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/services/GameServiceClient.h"
#include "sdk/services/UserServiceDtos.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/ServerDatabase.h"
#include "server/ServerTestClient.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/Within.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

using namespace servertest;

using namespace std::chrono_literals;

// Holds just the folder and the fixed clock. Each test builds its own server, because the options
// are taken when the server is constructed and differ between tests.
class LocalServerTest : public testing::Test {
protected:
    // Runs before the test's body, and so before any server is built or player registered.
    void SetUp() override { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    TempFolder folder;
};

TEST_F(LocalServerTest, TheClientsSdkRegistersGetsAWholeStateAndHasItsEventsAnsweredOnce) {
    LocalServer server(TestOptions(folder));
    server.Start();
    TestSdkClient client(server.Url());
    // The condition calls Update itself, so each pass of the wait also drives the client; nothing
    // arrives if it only looks at the list.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] {
        client.Api().Update();
        return !client.Synchronizer().playerStates.empty();
    }));
    const auto first = FromJson<PlayerStateDto>(client.Synchronizer().playerStates.front());
    ASSERT_TRUE(first.hero.has_value());
    EXPECT_EQ(first.hero->level, 1);
    // A state with a hero wipes what it leaves out, so every section is there.
    EXPECT_TRUE(first.hero->inventory && first.hero->inbox && first.hero->ftue && first.hero->units &&
                first.hero->progress && first.hero->quests && first.hero->spells);
    // The client keeps its own line-ups unless a state lists them: a player with none gets an empty list.
    ASSERT_TRUE(first.hero->progress->gameModes && first.hero->progress->gameModes->gameModeLineups);
    // An empty list differs from a missing one, which would leave the client's own line-ups in
    // place.
    EXPECT_TRUE(first.hero->progress->gameModes->gameModeLineups->empty());

    std::vector<MaybeError> answers;
    // Keeps the errors in the order in which they arrive; an empty one stands for success. It
    // refers to the vector above, so the test waits for both answers before it goes on.
    auto record = [&answers](const MaybeError& error) { answers.push_back(error); };
    GameEvent step = FtueStep("step-1", "intro");
    step.callback = [record](const std::string&, const MaybeError& error) { record(error); };
    client.Api().SendGameEvent(std::move(step), true);
    client.Api().SendGameEvent(client.MakeEvent("unserved-1", record), true);
    // An empty queue is part of the condition because a refused event has to leave it too, or the
    // client would go on sending it.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] {
        client.Api().Update();
        return answers.size() == 2 && client.Api().GetGameEventQueueSize() == 0;
    }));
    EXPECT_EQ(answers[0], std::nullopt);
    ASSERT_TRUE(answers[1].has_value());
    EXPECT_EQ(answers[1]->ErrorCode(), "not_served");

    RawClient raw(std::stoi(server.Url().substr(server.Url().rfind(':') + 1)));
    // Takes over the SDK client's own session. Connecting anew would make that session stale.
    const Login login{client.Api().GetLoginUser().userId, SessionHandler::SessionId()};
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("intro"));
}

TEST_F(LocalServerTest, AResentEventGetsItsStoredResultAndIsNotAppliedAgain) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");

    // One event that succeeds and one that the server doesn't serve, so that both kinds of stored
    // result are tried in the resend.
    const auto once = Results(raw.Batch(login, {FtueStep("a", "one"), Plain("b", "GET_GUILD", "{}")}));
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0].eventResultType, "SUCCESS");
    EXPECT_EQ(once[1].eventResultType, "FAILURE");
    // Both levels are optional and are dereferenced just below.
    ASSERT_TRUE(once[1].failure && once[1].failure->failureData);
    EXPECT_EQ(once[1].failure->failureType, "not_served");
    EXPECT_THAT(once[1].failure->failureData->message, testing::HasSubstr("GET_GUILD"));

    // The same ids again, the step now with other data: what was stored answers, and nothing is applied twice.
    const auto again = Results(raw.Batch(login, {FtueStep("a", "two"), Plain("b", "GET_GUILD", "{}")}));
    // Compared as JSON text, which covers each whole result, messages included, and not just its
    // outcome.
    EXPECT_EQ(ToJson(again), ToJson(once));
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one"));
}

TEST_F(LocalServerTest, AWholeStateSaysHowFarThePlayersChannelHasToldSoThatTheClientHearsNoEventTwice) {
    LocalServer::Options options = TestOptions(folder);
    // A poll with nothing to tell is held for this long. The last check expects just such a poll,
    // so the limit is kept short.
    options.pollLimit = 200ms;
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    // The number is the last event already heard: 0 asks for everything, and the state's number
    // asks only for what came after it.
    const auto poll = [&](int64_t seq) { return raw.UserChannel(login, seq); };
    // The player's first event makes the week's offer, which the channel tells.
    ASSERT_EQ(Results(raw.Batch(login, {FtueStep("a", "one")}))[0].eventResultType, "SUCCESS");
    const std::vector<ChannelEventDto> told = poll(0);
    ASSERT_FALSE(told.empty());
    const PlayerStateDto state = raw.State(login);
    // Were the number lower, the client would hear an event again that its state already holds;
    // were it higher, it would miss one.
    EXPECT_EQ(state.hero->lastUserChannelEventId, told.back().seq);
    EXPECT_TRUE(poll(state.hero->lastUserChannelEventId).empty())
        << "a client that takes its place on the channel from the state is told nothing that the state holds";
}

TEST_F(LocalServerTest, AnAnswerHeldBackComesAfterItsDelayOrNotBeforeTheServerStops) {
    LocalServer::Options options = TestOptions(folder);
    // Keyed by the event's type, so the registration and the state requests are answered without a
    // delay.
    options.answerDelays = {{"COMPLETE_FTUE_STEP", 300ms}, {"GET_GUILD", LocalServer::kNeverAnswer}};
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");

    // Real time, since the device clock stands still in these tests.
    const auto start = std::chrono::steady_clock::now();
    const auto late = Results(raw.Batch(login, {FtueStep("a", "one")}));
    // Only the lower bound is checked; a slow machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].eventResultType, "SUCCESS");
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one"))
        << "the event is applied at once; only its answer waits";

    std::atomic<bool> answered = false;
    // The held batch blocks its caller until the server stops, so it gets a thread and a client of
    // its own. Its result is ignored, as the stop may leave it without one.
    std::thread never([&] {
        RawClient other(std::stoi(server.Url().substr(server.Url().rfind(':') + 1)));
        other.Batch(login, {Plain("b", "GET_GUILD", "{}")});
        answered = true;
    });
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(answered) << "held until the server stops";
    const auto stopping = std::chrono::steady_clock::now();
    // Has to come before the join: the thread waits for an answer that only the stop releases, so
    // the other order would hang.
    server.Stop();
    never.join();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 5s) << "a held answer does not hold the stop up";
}

TEST_F(LocalServerTest, AnEventToldToBeRefusedIsRefusedThatOftenAndThenApplied) {
    LocalServer::Options options = TestOptions(folder);
    // The number counts events of that type across batches and is used up one by one.
    options.refusals = {{"COMPLETE_FTUE_STEP", 2}};
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");

    // Two steps in one batch use up both refusals.
    const auto refused = Results(raw.Batch(login, {FtueStep("a", "one"), FtueStep("b", "two")}));
    ASSERT_EQ(refused.size(), 2u);
    for (const EventResultDto& result : refused) {
        EXPECT_EQ(result.eventResultType, "FAILURE");
        ASSERT_TRUE(result.failure);
        EXPECT_EQ(result.failure->failureType, "not_allowed");
    }
    // The count has run out by now, yet "a" still fails, because its stored result answers before
    // the event is looked at again. Only the new id "c" below can succeed.
    EXPECT_EQ(Results(raw.Batch(login, {FtueStep("a", "one")}))[0].eventResultType, "FAILURE")
        << "a resent refusal keeps its stored answer";
    EXPECT_EQ(Results(raw.Batch(login, {FtueStep("c", "three")}))[0].eventResultType, "SUCCESS");
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("three"));
}

// Runs three kinds of failure through the same steps. What differs is whether the batch was
// applied before it failed and whether the client reads a status at all. In each case two attempts
// fail and the third, with the same ids, brings both steps in exactly once.
TEST_F(LocalServerTest, ABatchToldToFailFailsThatOftenAppliedOrNotAndItsResendIsAnsweredOnce) {
    const struct {
        const char* name;
        // A pointer to the Options member that takes the fault, so each row fills a different map
        // through the same code.
        std::map<std::string, int> LocalServer::Options::* faults;
        /// What the client reads: a status, or none when the connection closed without an answer.
        std::optional<int> status;
        // Whether both steps already stand in the state while the client still reads nothing but
        // failures.
        bool applied;
    } cases[] = {
        {"500 before applying", &LocalServer::Options::failedBatches, 500, false},
        {"500 after applying", &LocalServer::Options::failedAfterApplying, 500, true},
        {"answer lost", &LocalServer::Options::lostAnswers, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case. The same event ids are sent in all three, and no player or
        // stored result should carry over.
        TempFolder caseFolder;
        LocalServer::Options options = TestOptions(caseFolder);
        (options.*c.faults)["COMPLETE_FTUE_STEP"] = 2;
        LocalServer server(options);
        RawClient raw(server.Start());
        const Login login = raw.Register("secret");

        // A batch without the type is not touched, and does not count.
        EXPECT_EQ(Results(raw.Batch(login, {Plain("other", "GET_GUILD", "{}")})).size(), 1u);
        // Two attempts match the two faults set above. A fault is used up by a batch, not by each
        // event in it: each batch holds two steps of the type, and the second still fails.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const httplib::Result failed = raw.Batch(login, {FtueStep("a", "one"), FtueStep("b", "two")});
            if (c.status) {
                ASSERT_TRUE(failed);
                EXPECT_EQ(failed->status, *c.status);
                EXPECT_THAT(failed->body, testing::HasSubstr(LocalServer::kInternalError));
            } else {
                // httplib's result is false when the connection ended without a response.
                EXPECT_FALSE(failed) << "no answer to read";
            }
        }
        const std::vector<std::string> applied =
            c.applied ? std::vector<std::string>{"one", "two"} : std::vector<std::string>{};
        // Read between the failures and the resend, because afterwards all three cases look the
        // same.
        EXPECT_EQ(raw.State(login).hero->ftue->completedSteps, applied);

        // The third time the faults have run out: applied or not before, each event is applied once.
        const auto answered = Results(raw.Batch(login, {FtueStep("a", "one"), FtueStep("b", "two")}));
        ASSERT_EQ(answered.size(), 2u);
        EXPECT_EQ(answered[0].eventResultType, "SUCCESS");
        EXPECT_EQ(answered[1].eventResultType, "SUCCESS");
        // Where the steps were applied earlier, the resend got its answers from the store; a
        // second run would list each step twice.
        EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one", "two"));
    }
}

TEST_F(LocalServerTest, TheRefusalOfABattlesStartOrEndCarriesThePlayersStateAndNoOtherRefusalDoes) {
    // Picks just the optional player out of the batch's answer. It stays empty when the answer
    // carries no state.
    struct BatchState {
        std::optional<PlayerStateDto> player;
        void Describe(Archive& archive) { GRIX_FIELDS(archive, player); }
    };
    LocalServer::Options options = TestOptions(folder);
    // Uses its one refusal on the first step of the first batch. It shows that the state comes
    // with the refused battle there, and it explains why "one" is missing from the steps.
    options.refusals = {{"COMPLETE_FTUE_STEP", 1}};
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const auto stateOf = [&](const std::vector<GameEvent>& events) {
        return FromJson<BatchState>(raw.Batch(login, events)->body).player;
    };
    // A round that no event has started, so each ending sent with it is refused.
    const std::string battle = R"({"locationId":"world1_ms_0010","gameRoundId":"never-started"})";

    // Ended without a start, which a refused start leaves the client with.
    const std::optional<PlayerStateDto> refused =
        stateOf({FtueStep("a", "one"), Plain("end", "COMPLETE_LOCATION_3", battle), FtueStep("b", "two")});
    // Each level is optional and is needed by the lines below.
    ASSERT_TRUE(refused && refused->hero && refused->hero->ftue);
    // "one" fell to the refusal set in the options, and "two" comes after the refused battle. The
    // state is therefore taken once the last event is done, not at the moment of the refusal.
    EXPECT_THAT(refused->hero->ftue->completedSteps, testing::ElementsAre("two"))
        << "the state as it stands after the whole batch";
    EXPECT_FALSE(refused->timestamp.empty());
    EXPECT_TRUE(refused->hero->gameConfigState.has_value()) << "a state without the config is a fault";
    // A lost battle counts as an end, like a completed one.
    EXPECT_TRUE(stateOf({Plain("lost", "FAIL_LOCATION", battle)}));
    EXPECT_TRUE(stateOf({Plain("start", "START_LOCATION_3", R"({"locationId":"world1_ms_0020","gameRoundId":"r"})")}))
        << "a locked place";

    EXPECT_FALSE(stateOf({FtueStep("c", "three")})) << "nothing refused, so nothing to take back";
    EXPECT_FALSE(stateOf({Plain("raid", "RAID_LOCATION_3", battle)}))
        << "the client waits for a raid's answer, and gives back what it spent on a refusal";
    EXPECT_FALSE(stateOf({Plain("mode", "START_LOCATION_3", R"({"liveEventId":"event","gameRoundId":"r"})")}))
        << "a battle of a game mode that this back end does not serve leaves the client's own part of the record alone";
    // The answers without a state still applied what was allowed: "three" is here, while the
    // refused battles left no trace among the steps.
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("two", "three"));
}

// A gift made on the back end reaches the client with its answer, not at the next full state.
TEST_F(LocalServerTest, AGiftsAnswerCarriesTheStateWithItsInboxEntryAndAPlainAnswerNone) {
    struct BatchState {
        std::optional<PlayerStateDto> player;
        void Describe(Archive& archive) { GRIX_FIELDS(archive, player); }
    };
    LocalServer server(TestOptions(folder));
    server.Start();
    TestSdkClient client(server.Url());
    // Counts the batch answers before sending and waits for one more, so it never reads the answer
    // to an earlier event. It's called for one event at a time, as the last answer is taken to be
    // the reply.
    const auto answerTo = [&](GameEvent event) {
        const size_t answers = client.Synchronizer().batchAnswers.size();
        client.Api().SendGameEvent(std::move(event), true);
        EXPECT_TRUE(TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return client.Synchronizer().batchAnswers.size() > answers;
        }));
        return FromJson<BatchState>(client.Synchronizer().batchAnswers.back()).player;
    };
    // Waits for the connection first, so that the answers counted afterwards belong to the events
    // sent here.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] {
        client.Api().Update();
        return client.Api().IsConnected();
    }));

    EXPECT_FALSE(answerTo(FtueStep("step", "intro")));
    const std::optional<PlayerStateDto> gifted = answerTo(
        Cheat("gift", "CHEAT__ADD_GIFT", R"({"message":"hi","items":[{"itemId":"currency_gold","amount":70}]})"));
    ASSERT_TRUE(gifted && gifted->hero && gifted->hero->inbox);
    // Exactly one entry, so the gift is neither missing from the state nor in it twice.
    ASSERT_EQ(gifted->hero->inbox->items.size(), 1u);
    EXPECT_EQ(gifted->hero->inbox->items[0].message, "hi");
    EXPECT_FALSE(answerTo(Cheat("refused-gift", "CHEAT__ADD_GIFT", R"({"productId":"no_such_product"})")))
        << "a refused gift adds nothing to tell";
}

TEST_F(LocalServerTest, RefusedAndMalformedEventsChangeNothingAndNeverAskForAReconcile) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");

    // The hash is replaced after the helper has built the event, so it no longer fits the data.
    GameEvent forged = FtueStep("forged", "one");
    forged.eventDataHash = "0123";
    // Four different faults in one batch: a false hash, an empty step, a value of the wrong type
    // and a feature that isn't served. Each gets its own result, and none stops the ones after it.
    const auto results = Results(
        raw.Batch(login, {forged, FtueStep("empty", ""), Plain("broken", "COMPLETE_FTUE_STEP", R"({"ftueStep":[1]})"),
                          Plain("guild", "JOIN_GUILD_1", R"({"guildId":"g"})")}));
    ASSERT_EQ(results.size(), 4u);
    // In the order of the batch, since results are matched to events by their position.
    const std::vector<std::string> expected = {"invalid_digest", "bad_request", "bad_request", "not_served"};
    for (size_t index = 0; index < results.size(); ++index) {
        EXPECT_EQ(results[index].eventResultType, "FAILURE") << index;
        ASSERT_TRUE(results[index].failure && results[index].failure->failureData) << index;
        EXPECT_EQ(results[index].failure->failureType, expected[index]) << index;
    }
    EXPECT_THAT(results[3].failure->failureData->message, testing::HasSubstr("guilds"));
    EXPECT_TRUE(raw.State(login).hero->ftue->completedSteps.empty());

    // A body that isn't JSON has no events to answer one by one, so the whole request is refused
    // with a status.
    const auto garbage = raw.client.Post(fmt::format("/game3/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                         "{\"gameEvents\": [ garbage", "application/json");
    EXPECT_EQ(garbage->status, 400);
}

TEST_F(LocalServerTest, SessionsAndSecretsAreChecked) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login first = raw.Register("secret");

    EXPECT_EQ(raw.Connect(first.userId, "wrong").failure->failureType, "invalid_secret");
    EXPECT_EQ(raw.Connect("u-nobody", "secret").failure->failureType, "no_such_user");
    // Maker accounts are not kept: a refusal, never a stale session that would log the client out.
    const auto maker = raw.PlayerEvent("/player2/userId/" + first.userId, "ZT_CONNECT", "{}");
    // The request itself is answered with 200 and the refusal stands in the body. The stale
    // session below shows the other way, a failing status for the whole request.
    EXPECT_EQ(maker->status, 200);
    EXPECT_THAT(maker->body, testing::HasSubstr("not_served"));
    // Connecting again gives the player a new session, and the one from the registration ends with
    // it.
    const EventResultDto connected = raw.Connect(first.userId, "secret");
    ASSERT_EQ(connected.eventResultType, "SUCCESS");
    const Login second{first.userId, FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId};

    // The first session is stale now: every service refuses the whole request.
    const auto batch = raw.Batch(first, {FtueStep("a", "one")});
    EXPECT_EQ(batch->status, 500);
    EXPECT_THAT(batch->body, testing::HasSubstr("invalid_session"));
    const auto state = raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", first.userId, first.sessionId),
                                       "GET_PLAYER_2", "{}");
    EXPECT_EQ(state->status, 500);
    EXPECT_THAT(state->body, testing::HasSubstr("invalid_session"));
    const auto poll = raw.client.Post(fmt::format("/lp/userId/{}/sessionId/{}", first.userId, first.sessionId), "{}",
                                      "application/json");
    EXPECT_EQ(poll->status, 500);
    // The id "a" was sent before with the stale session. That it succeeds now shows that the
    // refused request left no result under the id.
    EXPECT_EQ(Results(raw.Batch(second, {FtueStep("a", "one")})).at(0).eventResultType, "SUCCESS");

    // No secret is stored as it was sent.
    const std::string database = folder.Read("grix-server.sqlite");
    EXPECT_EQ(database.find("secret\""), std::string::npos);
}

TEST_F(LocalServerTest, APlatformIdentityLinksOnlyToTheAccountThatNamesItAndIsNeverHandedOver) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login first = raw.Register("first-secret");
    const Login second = raw.Register("second-secret");
    // Reduces an answer to one word: the failure's type, or else the status of the connection. A
    // disconnect has no status, so its success gives an empty text, which is what the table
    // expects there.
    const auto send = [&raw](const Login& login, const std::string& type, const std::string& data) {
        const auto answer =
            raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", login.userId, login.sessionId), type, data);
        const EventResultDto result = FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
        if (result.failure) {
            return result.failure->failureType;
        }
        // An empty answer isn't valid JSON, so an empty object takes its place and the status
        // keeps its default.
        return FromJson<GoogleConnectResponseDto>(result.eventResponseData.text.empty() ? std::string("{}")
                                                                                        : result.eventResponseData.text)
            .status;
    };
    const auto google = [](const std::string& secret, const std::string& id) {
        return fmt::format(R"({{"clientSecret":"{}","googleId":"{}"}})", secret, id);
    };
    const std::string gameCenter = R"({"clientSecret":"second-secret","authentication":{"playerId":"G:7"}})";

    // The rows build on one another and must run in this order. The first player links "g-1", and
    // a repeat gives "ok" instead of "created". The second player can neither take it nor unlink
    // it. Only after the first player lets go of it can the second link the same identity.
    const struct {
        // A reference, so both logins have to outlive the table, as they do here.
        const Login& login;
        std::string type;
        std::string data;
        std::string outcome;
    } steps[] = {
        {first, "GOOGLE_CONNECT", google("wrong", "g-1"), "invalid_secret"},
        {first, "GOOGLE_CONNECT", google("first-secret", ""), "bad_request"},
        {first, "GOOGLE_CONNECT", google("first-secret", "g-1"), "created"},
        {first, "GOOGLE_CONNECT", google("first-secret", "g-1"), "ok"},
        {second, "GOOGLE_CONNECT", google("second-secret", "g-1"), "not_allowed"},
        {second, "GOOGLE_DISCONNECT", google("second-secret", "g-1"), "not_allowed"},
        {second, "GAME_CENTER_CONNECT", gameCenter, "created"},
        {first, "GOOGLE_DISCONNECT", google("first-secret", "g-1"), ""},
        {second, "GOOGLE_CONNECT", google("second-secret", "g-1"), "created"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.type + " " + step.data);
        EXPECT_EQ(send(step.login, step.type, step.data), step.outcome);
    }
}

TEST_F(LocalServerTest, EachEventOfABatchStartsFromTheStateTheLastAppliedOneLeftAndARefusedOneLeavesNone) {
    LocalServer::Options options = TestOptions(folder);
    // The added handler changes the player first and refuses afterwards. The change must be thrown
    // away, so the next event has to start from the last state that was accepted.
    options.addHandlers = [](GameEventHandlers& handlers) {
        handlers.Add("REFUSED_TEST_EVENT", [](GameEventContext& context, const GameEvent&) {
            context.player.hero->ftue->completedSteps.push_back("refused");
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "refused by the test");
        });
    };
    // Kept outside the block, since the server started after it needs the same player and port.
    Login login;
    int port = 0;
    {
        LocalServer server(options);
        RawClient raw(port = server.Start());
        login = raw.Register("secret");
        // The last event repeats the id "a" within the batch, with other data. It is answered from
        // the store like a resend in a later batch.
        const std::vector<GameEvent> batch = {FtueStep("a", "one"), Plain("b", "REFUSED_TEST_EVENT", "{}"),
                                              FtueStep("c", "two"), FtueStep("a", "again")};
        const auto results = Results(raw.Batch(login, batch));
        // One result for each event sent, the repeated id included, so the client can match them
        // by position.
        ASSERT_EQ(results.size(), 4u);
        EXPECT_EQ(Outcome(results[0]), "SUCCESS");
        EXPECT_EQ(Outcome(results[1]), GameEventHandlers::kNotAllowed);
        EXPECT_EQ(Outcome(results[2]), "SUCCESS");
        EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one", "two"));
        // Sent again, as after a lost answer: the stored results answer and nothing is applied twice.
        EXPECT_EQ(ToJson(Results(raw.Batch(login, batch))), ToJson(results));
        EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one", "two"));
    }
    // The second server listens where the first one did. The block above has ended by then, which
    // frees both the port and the folder.
    options.port = port;
    LocalServer restarted(options);
    RawClient raw(restarted.Start());
    const EventResultDto connected = raw.Connect(login.userId, "secret");
    ASSERT_EQ(connected.eventResultType, "SUCCESS");
    login.sessionId = FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId;
    // Read from the database this time: "refused" was not only hidden from the answers, it was
    // never stored.
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one", "two"));
}

TEST_F(LocalServerTest, UsersAndTheirProgressSurviveARestart) {
    Login login;
    int port = 0;
    {
        // The block ends this server before the next one opens the same folder, which would be
        // refused otherwise.
        LocalServer server(TestOptions(folder));
        RawClient raw(port = server.Start());
        login = raw.Register("secret");
        ASSERT_EQ(Results(raw.Batch(login, {FtueStep("a", "one")})).at(0).eventResultType, "SUCCESS");
    }
    LocalServer::Options options = TestOptions(folder);
    options.port = port;
    LocalServer restarted(options);
    RawClient raw(restarted.Start());
    const EventResultDto connected = raw.Connect(login.userId, "secret");
    ASSERT_EQ(connected.eventResultType, "SUCCESS");
    login.sessionId = FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId;
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one"));
    // The stored results are kept on disk as well. The id "a" gets its old success, and the new
    // step sent with it isn't applied.
    EXPECT_EQ(Results(raw.Batch(login, {FtueStep("a", "other")})).at(0).eventResultType, "SUCCESS");
    EXPECT_THAT(raw.State(login).hero->ftue->completedSteps, testing::ElementsAre("one"));
}

TEST_F(LocalServerTest, AHundredLongPollsOnOneSessionHoldOnlyAFewOpenAndDoNotHoldUpABatch) {
    LocalServer::Options options = TestOptions(folder);
    // Longer than the test should need, so no held poll runs out of time and gets counted as
    // answered.
    options.pollLimit = 20s;
    LocalServer server(options);
    const int port = server.Start();
    RawClient raw(port);
    const Login login = raw.Register("secret");

    std::atomic<int> refused = 0;
    std::atomic<int> answered = 0;
    std::vector<std::thread> polls;
    for (int index = 0; index < 100; ++index) {
        // A few at a time: the loopback's queue of connections waiting to be accepted is short.
        std::this_thread::sleep_for(5ms);
        // Captures the login and the counters by reference, which holds because all threads are
        // joined before the test ends.
        polls.emplace_back([&, port] {
            httplib::Client client("127.0.0.1", port);
            // Must be longer than the poll limit of 20 seconds, or the client would give up before
            // the server answers.
            client.set_read_timeout(30s);
            const auto poll = client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                          "{}", "application/json");
            // Counts as refused only with both the status and the server's own message. A poll
            // whose connection ends without an answer, as may happen at the stop, is counted
            // nowhere.
            if (poll && poll->status == 429 && poll->body.find(LocalServer::kTooManyPolls) != std::string::npos) {
                refused++;
            } else if (poll) {
                answered++;
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Waits for all polls but those that the server may hold open. The deadline keeps a wrong
    // limit from hanging the test; the check below then reports the number.
    while (refused + answered < 100 - LocalServer::kOpenPollsPerSession &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(refused, 100 - LocalServer::kOpenPollsPerSession);

    const auto started = std::chrono::steady_clock::now();
    const auto batch = raw.Batch(login, {FtueStep("a", "one")});
    // Far below the 20 seconds for which the polls are held, so a batch that waited for one of
    // them would be noticed.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    ASSERT_TRUE(batch);
    EXPECT_EQ(Results(batch).at(0).eventResultType, "SUCCESS");
    // None of the held polls has ended yet, so they really were open while the batch was served.
    EXPECT_EQ(answered, 0);

    // Releases the held polls, so that the joins don't have to wait for the rest of their 20
    // seconds.
    server.Stop();
    for (std::thread& poll : polls) {
        poll.join();
    }
}

TEST_F(LocalServerTest, AnEmptyDatabaseFileStartsAnEmptyDatabaseAndSaysSo) {
    folder.Write("grix-server.sqlite", "");
    LocalServer server(TestOptions(folder));
    // The message is there before Start is called, so the file is dealt with in the constructor.
    EXPECT_TRUE(TestLog::Contains("was an empty file; made a new, empty database there"));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    EXPECT_TRUE(raw.State(login).hero.has_value());
}

TEST_F(LocalServerTest, ADatabaseDamagedInItsPagesIsRefusedAtTheStartWithWhatIsWrong) {
    {
        LocalServer::Options options = TestOptions(folder);
        // The bots fill the database, which a single player would leave too small for the check of
        // its page count below.
        options.bots = 60;
        LocalServer server(options);
        RawClient raw(server.Start());
        raw.Register("secret");
    }
    // Garbage over pages in the middle of the file, among the players' states, which nothing reads at the start: the
    // header and the schema open as they did.
    const std::filesystem::path file = folder.Path() / LocalServer::kDatabaseFile;
    // SQLite's default page size. The offsets below hit the intended places only if the file uses
    // it.
    constexpr size_t kPage = 4096;
    const size_t pages = std::filesystem::file_size(file) / kPage;
    // With more than 40 pages, the middle lies well away from the first page, which holds SQLite's
    // header and the root of its schema.
    ASSERT_GT(pages, 40U);
    {
        std::fstream damaged(file, std::ios::in | std::ios::out | std::ios::binary);
        // Damages four pages, every second one of eight: in a file of 100 pages these are 50, 52,
        // 54 and 56.
        for (size_t page = pages / 2; page < pages / 2 + 8; page += 2) {
            // Starts 100 bytes into the page and writes 3,896 bytes, so 100 bytes at either end
            // stay as they were.
            damaged.seekp(static_cast<std::streamoff>(page * kPage + 100));
            const std::string garbage(kPage - 200, '\x5a');
            damaged.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        }
    }

    try {
        LocalServer server(TestOptions(folder));
        // Reached only when the constructor accepts the file. The refusal has to come there,
        // before any port is opened.
        ADD_FAILURE() << "a damaged database was taken";
    } catch (const std::runtime_error& refused) {
        EXPECT_THAT(refused.what(), testing::HasSubstr("is damaged ("));
        EXPECT_THAT(refused.what(), testing::HasSubstr(file.string()));
        // SQLite's own words for the damage it found.
        EXPECT_THAT(refused.what(), testing::ContainsRegex("Page [0-9]+|tree page [0-9]+"));
    }
}

TEST_F(LocalServerTest, ACommitThatTheDiskRefusesIsLoggedAndAnsweredAndTheServerGoesOn) {
    // Both messages are expected in this test and are allowed before the server can log them.
    TestLog::AllowErrors("could not keep");
    TestLog::AllowErrors("The bots could not act on the clock");
    LocalServer::Options options = TestOptions(folder);
    options.bots = 20;
    // Real time, so the bots' turn comes within moments although the device clock is only moved by
    // hand.
    options.botTick = 20ms;
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");

    // Set after the registration, which itself has to be stored.
    server.RefuseCommits(true);
    // An hour on: the bots' tick has their turns to write while no client asks, and cannot keep them.
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 13, 0, 0));
    // The bots write from a thread of their own, so the log is watched for up to ten seconds.
    // Their failed turn must not end the server, which the batches below go on to use.
    EXPECT_TRUE(Within(10s, [] { return TestLog::Contains("The bots could not act on the clock"); }));
    const auto refused = raw.Batch(login, {FtueStep("not-kept", "one")});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 500);
    EXPECT_THAT(refused->body, testing::HasSubstr("could not keep"));

    // The same server keeps events again at once, without a restart.
    server.RefuseCommits(false);
    const auto kept = raw.Batch(login, {FtueStep("kept", "two")});
    ASSERT_TRUE(kept);
    EXPECT_EQ(Results(kept).at(0).eventResultType, "SUCCESS");
    // "one" is missing although its handler may have run: a step that couldn't be stored must not
    // stay in memory and slip out with the next commit.
    EXPECT_EQ(raw.State(login).hero->ftue->completedSteps, std::vector<std::string>{"two"});
}

TEST_F(LocalServerTest, ASecondServerOnTheSameDataFolderOrPortIsRefused) {
    LocalServer first(TestOptions(folder));
    const int port = first.Start();
    // The folder is claimed in the constructor, so even a server that is never started is refused.
    EXPECT_THROW(LocalServer{TestOptions(folder)}, std::runtime_error);

    TempFolder otherFolder;
    LocalServer::Options samePort = TestOptions(otherFolder);
    samePort.port = port;
    LocalServer second(samePort);
    // This server has a folder of its own and can be built. The port is taken only by Start, which
    // is where the clash shows.
    EXPECT_THROW(second.Start(), std::runtime_error);

    // The first goes on serving, and once it has stopped the folder can be served again.
    RawClient raw(port);
    EXPECT_TRUE(raw.State(raw.Register("secret")).hero.has_value());
}

TEST_F(LocalServerTest, ABodyTooLargeIsToldTheLimitThatApplied) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const std::string path = "/storeClientLog/userId/" + login.userId;
    // The HTTP library reads a form only up to its own limit, far below that of any other body.
    const auto form =
        raw.client.Post(path, std::string(LocalServer::kLargestFormBody + 1, 'a'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 413);
    EXPECT_THAT(form->body, testing::HasSubstr(fmt::format("at most {} bytes", LocalServer::kLargestFormBody)));
    // One byte too many for a form, but the same body passes as plain text. The limit depends on
    // the content type, so the message has to name the one that applied.
    const auto plain = raw.client.Post(path, std::string(LocalServer::kLargestFormBody + 1, 'a'), "text/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200);
}

TEST_F(LocalServerTest, EventsPastTheLimitsOfATextAnEventAStateOrAnAnswerAreRefusedAndStoreNothing) {
    TestLog::AllowErrors("too_large");
    LocalServer::Options options = TestOptions(folder);
    // 262,144 bytes, small enough to be reached with a few properties in the second half of the
    // test.
    options.largestPlayerState = 256 * 1024;
    LocalServer server(options);
    RawClient raw(server.Start());
    raw.client.set_read_timeout(60s);
    const Login login = raw.Register("secret");
    // Gives {"data":{"name":"xxx"}} with as many letters as asked for. The size is that of the
    // value alone, so a value at the limit makes an event that is a little longer.
    const auto property = [](const std::string& name, size_t size) {
        return fmt::format(R"({{"data":{{"{}":"{}"}}}})", name, std::string(size, 'x'));
    };
    std::string manyQuests = R"({"questIds":[)";
    // Each name is short, but together they come to almost 6,000,000 characters, so it isn't the
    // length of a single text that gets this event refused.
    for (int index = 0; index < 600000; ++index) {
        manyQuests += index == 0 ? R"("quest_a")" : R"(,"quest_a")";
    }
    manyQuests += "]}";
    // Four ways to be too large, then one text exactly at the limit, which must pass: the limit is
    // inclusive.
    const struct {
        const char* name;
        GameEvent event;
        const char* expected;
    } cases[] = {
        {"a property of 20 MB", Plain("huge", "SET_HERO_PROPERTY", property("huge", 20 * 1024 * 1024)), "too_large"},
        {"a text past the limit", Plain("long", "SET_HERO_PROPERTY", property("long", LocalServer::kLargestText + 1)),
         "too_large"},
        {"a key past the limit",
         Plain("key", "SET_HERO_PROPERTY", property(std::string(LocalServer::kLargestText + 1, 'k'), 1)), "too_large"},
        {"one quest named 600,000 times", Plain("quests", "START_QUESTS", manyQuests), "too_large"},
        {"a text at the limit", Plain("fits", "SET_HERO_PROPERTY", property("fits", LocalServer::kLargestText)),
         "SUCCESS"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each event goes in a batch of its own, so a refusal can't be blamed on the size of its
        // neighbours.
        const auto results = Results(raw.Batch(login, {entry.event}));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(Outcome(results[0]), entry.expected);
        if (results[0].failure) {
            ASSERT_TRUE(results[0].failure->failureData);
            EXPECT_THAT(results[0].failure->failureData->message, testing::HasSubstr("at most"));
        }
    }
    // Only "fits" was stored, so none of the refused events left a part of itself behind.
    EXPECT_EQ(raw.State(login).hero->clientProperties.size(), 1u);

    // Properties that each fit, until the state would pass its limit: that one is refused, and less may follow.
    std::string refusedAt;
    // At 15,000 letters each, at most 17 properties fit into 262,144 bytes, and 40 would need
    // 600,000. The loop is therefore sure to meet the limit before it ends, and its bound only
    // guards against a limit that doesn't work.
    for (int index = 0; index < 40 && refusedAt.empty(); ++index) {
        const std::string name = fmt::format("p{}", index);
        const auto results = Results(raw.Batch(login, {Plain(name, "SET_HERO_PROPERTY", property(name, 15000))}));
        if (Outcome(results[0]) != "SUCCESS") {
            EXPECT_EQ(Outcome(results[0]), "too_large");
            refusedAt = name;
        }
    }
    // An empty name means that each property was accepted.
    ASSERT_FALSE(refusedAt.empty());
    const HeroPlayerStateDto full = *raw.State(login).hero;
    EXPECT_FALSE(full.clientProperties.contains(refusedAt));
    // The refusal comes before the state grows past the limit, so what is stored stays within it.
    EXPECT_LE(ToJson(full).size(), options.largestPlayerState);
    // Making the state smaller has to work at the limit, or the player would be stuck there.
    EXPECT_EQ(
        Outcome(Results(raw.Batch(login, {Plain("less", "REMOVE_HERO_PROPERTY", R"({"properties":["p0"]})")}))[0]),
        "SUCCESS");
}

// A long battle's report logs more moves, strikes and events than a text may hold: its logs pass, bounded by the
// event's data alone, where a text of the same length anywhere else in the report or outside it is refused.
TEST_F(LocalServerTest, ALongBattlesReportPassesTheLimitOfATextWithItsLogsAlone) {
    TestLog::AllowErrors("too_large");
    LocalServer::Options options = TestOptions(folder);
    // A handler that accepts everything, so that only the checks made before it decide the
    // outcomes.
    options.addHandlers = [](GameEventHandlers& handlers) {
        handlers.Add("TEST_BATTLE_REPORT",
                     [](GameEventContext&, const GameEvent&) { return GameEventOutcome::Success(); });
    };
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    // As the report of a battle of 562 turns held it.
    const std::string log(2 * LocalServer::kLargestText, '1');
    // The exemption needs both the right key and the right place. The same long text is refused
    // under another key of the report, and under a log's key outside the report. The last row
    // fills a log with as many characters as the whole event may hold, so the JSON around it takes
    // the event past its limit.
    const struct {
        const char* name;
        std::string data;
        const char* expected;
    } cases[] = {
        {"its events' log", fmt::format(R"({{"levelPlayData":{{"levelId":"a","e":"{}"}}}})", log), "SUCCESS"},
        {"its moves' and strikes' logs", fmt::format(R"({{"levelPlayData":{{"s":"{}","m":"{}"}}}})", log, log),
         "SUCCESS"},
        {"another text of the report", fmt::format(R"({{"levelPlayData":{{"levelId":"{}"}}}})", log), "too_large"},
        {"a log's name outside a report", fmt::format(R"({{"e":"{}"}})", log), "too_large"},
        {"a log past the event's data",
         fmt::format(R"({{"levelPlayData":{{"e":"{}"}}}})", std::string(LocalServer::kLargestEventData, '1')),
         "too_large"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto results = Results(raw.Batch(login, {Plain(entry.name, "TEST_BATTLE_REPORT", entry.data)}));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(Outcome(results[0]), entry.expected);
    }
}

TEST_F(LocalServerTest, AnotherPlayersEventsWaitForOneEventOfALongBatchNotForTheWholeBatch) {
    // One player's batch of 100 slow events runs for about five seconds, while another player
    // sends a single step. The server must let the other in between two of those events instead of
    // holding on until the batch is done.
    LocalServer::Options options = TestOptions(folder);
    options.addHandlers = [](GameEventHandlers& handlers) {
        handlers.Add("SLOW_TEST_EVENT", [](GameEventContext&, const GameEvent&) {
            std::this_thread::sleep_for(50ms);
            return GameEventOutcome::Success();
        });
    };
    LocalServer server(options);
    const int port = server.Start();
    RawClient slowClient(port);
    RawClient otherClient(port);
    // Above the five seconds that the slow batch takes on its own.
    slowClient.client.set_read_timeout(60s);
    const Login slow = slowClient.Register("slow");
    const Login other = otherClient.Register("other");

    std::vector<GameEvent> batch;
    for (int index = 0; index < 100; ++index) {
        batch.push_back(Plain(fmt::format("slow-{}", index), "SLOW_TEST_EVENT", "{}"));
    }
    std::atomic<bool> done = false;
    std::thread slowBatch([&] {
        EXPECT_EQ(Results(slowClient.Batch(slow, batch)).size(), batch.size());
        done = true;
    });
    // Gives the slow batch time to get going; at 50 milliseconds each, about four of its events
    // are done by then.
    std::this_thread::sleep_for(200ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Outcome(Results(otherClient.Batch(other, {FtueStep("other-step", "intro")}))[0]), "SUCCESS");
    // Five seconds of the slow batch, and one of its events at most for the other player.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // Without this the time limit would prove little, since the slow batch might have finished
    // before the other step was sent.
    EXPECT_FALSE(done);
    // The thread uses the test's local variables, so it has to end before they do.
    slowBatch.join();
}

TEST_F(LocalServerTest, AServerStoppedAsSoonAsItHasStartedStops) {
    // Repeated because the outcome depends on timing: Stop may arrive while the server is still
    // getting ready to listen. Each round uses the same folder, so a stopped server must also have
    // let go of it.
    for (int attempt = 0; attempt < 10; ++attempt) {
        LocalServer server(TestOptions(folder));
        server.Start();
        server.Stop();
    }
}

TEST_F(LocalServerTest, ALongPollAnswersWithNothingWhenItsTimeIsUp) {
    LocalServer::Options options = TestOptions(folder);
    // The poll below is held until this time is up, so it's kept short.
    options.pollLimit = 200ms;
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const auto poll = raw.client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                      R"({"channels":[{"name":"user.x","seq":0}]})", "application/json");
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->status, 200);
    // A poll that runs out is a normal answer with status 200 and no events, not an error, so the
    // client can simply ask again.
    EXPECT_FALSE(FromJson<GetChannelEventsResponseDto>(poll->body).HasEvents());
}

TEST_F(LocalServerTest, TrackingAndLogsAreKeptAndMalformedBatchesRefused) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const std::string tracking = "/tracking/userId/" + login.userId;
    const auto tracked = raw.client.Post(tracking, R"([{"event":"start"},{"event":"stop"}])", "application/json");
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->status, 200);
    // The answer lists the events that failed, and an empty list means that both were taken.
    EXPECT_EQ(tracked->body, R"({"errors":[]})");
    // A single event that isn't wrapped in an array is refused, even though the event itself is
    // well formed.
    EXPECT_EQ(raw.client.Post(tracking, R"({"event":"start"})", "application/json")->status, 400);
    EXPECT_EQ(raw.client.Post("/storeClientLog/userId/" + login.userId, "a log line", "text/plain")->status, 200);
    // Only a player who has logged in is heard.
    EXPECT_EQ(raw.client.Post("/tracking/userId/nobody", R"([{"event":"start"}])", "application/json")->status, 500);
    // Without any user in the path the request fails in the same way as with an unknown one.
    EXPECT_EQ(raw.client.Post("/tracking", R"([{"event":"start"}])", "application/json")->status, 500);
    EXPECT_EQ(raw.client.Post("/storeClientLog/userId/nobody", "a log line", "text/plain")->status, 500);
}

TEST_F(LocalServerTest, APlayersOldestLogsGoOnceTheyPassTheLimitOfEachPlayer) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const Login other = raw.Register("other secret");
    // Two fifths of what is kept for a player: two logs make four fifths and fit, while the third
    // makes six fifths and pushes out the oldest.
    const std::string piece(LocalServer::kKeptPerPlayer * 2 / 5, 'x');
    // Stored first, so it's the oldest log of all. It would be the first to go if the limit were
    // shared between players.
    ASSERT_EQ(raw.client.Post("/storeClientLog/userId/" + other.userId, "theirs", "text/plain")->status, 200);
    for (const char first : {'a', 'b', 'c'}) {
        const auto stored = raw.client.Post("/storeClientLog/userId/" + login.userId, first + piece, "text/plain");
        ASSERT_TRUE(stored && stored->status == 200);
    }
    // The log table is read from the file directly, so the server is stopped first.
    server.Stop();
    ServerDatabase database(folder.Path() / "grix-server.sqlite");
    // Six characters are enough for the whole of "theirs" and save loading the long texts. The
    // order by id is the order in which they were stored.
    auto kept = database.Prepare("SELECT user_id, substr(text, 1, 6) FROM client_logs ORDER BY id");
    std::vector<std::string> rows;
    while (kept.Step()) {
        // The player's own logs are cut down to the letter that tells them apart.
        rows.push_back(kept.Text(0) == login.userId ? kept.Text(1).substr(0, 1) : kept.Text(1));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"theirs", "b", "c"}));
}

TEST_F(LocalServerTest, ReplaysNeedTheAdminKeyAndBundlesOnlyPlainNames) {
    // Sets up one file for each place that bundles are served from, and one in the folder above
    // the package that no path may reach.
    folder.Write("package/Bundles/content_1.assetbundle", "bundle bytes");
    folder.Write("package/Downloadable/Linux/scenes/world_2", "downloadable bytes");
    folder.Write("secret.txt", "not served");
    LocalServer::Options options = TestOptions(folder);
    // Lies in the data folder, not in the package, and yet is served under the bundles' path
    // further down.
    folder.Write("translations/translation_versions.json", "{}");
    options.packageFolder = folder.Path() / "package";
    LocalServer server(options);
    RawClient raw(server.Start());

    // The same request succeeds below with the header, so it's the missing key that refuses this
    // one.
    EXPECT_EQ(raw.client.Post("/listAllGameReplays", "", "application/json")->status, 401);
    const httplib::Headers admin = {{"Authorization", "Basic test-admin-key"}};
    const auto saved = raw.client.Post("/saveGameReplay/userId/u1", admin,
                                       R"({"replayHeaderData":"header","replayData":"data"})", "application/json");
    ASSERT_EQ(saved->status, 200);
    const auto listed = raw.client.Post("/listAllGameReplays", admin, "", "application/json");
    EXPECT_THAT(listed->body, testing::HasSubstr("\"header\""));

    EXPECT_EQ(raw.client.Get("/bundles/content_1.assetbundle")->body, "bundle bytes");
    // %2F is an encoded slash. The path leads out of the bundles' folder only once it's decoded,
    // so the check has to hold for the decoded name as well.
    EXPECT_EQ(raw.client.Get("/bundles/..%2F..%2Fsecret.txt")->status, 404);
    EXPECT_EQ(raw.client.Get("/bundles/..")->status, 404);
    // Paths under the platform's name come from the Downloadable folder and may have folders of
    // their own, unlike the single names above.
    EXPECT_EQ(raw.client.Get("/bundles/Linux/scenes/world_2")->body, "downloadable bytes");
    EXPECT_EQ(raw.client.Get("/bundles/Linux/../../../secret.txt")->status, 404);
    EXPECT_EQ(raw.client.Get("/bundles/Linux/scenes/..%2F..%2F..%2F..%2Fsecret.txt")->status, 404);
    EXPECT_EQ(raw.client.Get("/bundles/brevlen/translations/translation_versions.json")->body, "{}");
    // A translation that isn't there gives 404 and not an empty body.
    EXPECT_EQ(raw.client.Get("/bundles/brevlen/translations/translations_9.csv")->status, 404);
}

TEST_F(LocalServerTest, CheatsLineupsAndHeroPropertiesAreCheckedAgainstTheConfigAndWhatThePlayerOwns) {
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");

    struct Case {
        GameEvent event;
        std::string expected;
    };
    // All of these go in one batch, so each event meets what the earlier ones left. The unit is
    // refused for the line-up until the cheat unlocks it, and "gone" has to be set before it can
    // be removed.
    const std::vector<Case> cases = {
        {Plain("plain", "CHEAT__ENERGY", R"({"delta":5})"), "not_allowed"},
        {Cheat("energy", "CHEAT__ENERGY", R"({"delta":5})"), "SUCCESS"},
        {Cheat("unknown-item", "CHEAT__GIVE_ITEM", R"({"itemId":"no_such_item","amount":1})"), "bad_request"},
        {Cheat("negative", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":-1})"), "bad_request"},
        {Cheat("gold", "CHEAT__GIVE_ITEMS", R"({"items":[{"itemId":"currency_gold","amount":7}]})"), "SUCCESS"},
        {Cheat("gold-again", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":3})"), "SUCCESS"},
        {Plain("not-owned", "UPDATE_LINEUP_2", R"({"unitElement":"RED","unitId":"unit_nisse","gameMode":"campaign"})"),
         "not_allowed"},
        {Cheat("unlock", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_nisse","unit_bear"]})"), "SUCCESS"},
        {Plain("wrong-place", "UPDATE_LINEUP_2",
               R"({"unitElement":"GREEN","unitId":"unit_nisse","gameMode":"campaign"})"),
         "not_allowed"},
        {Plain("placed", "UPDATE_LINEUP_2", R"({"unitElement":"RED","unitId":"unit_nisse","gameMode":"campaign"})"),
         "SUCCESS"},
        {Plain("set", "UPDATE_LINEUPS", R"({"unitIds":["unit_bear"],"lineupId":"campaign"})"), "SUCCESS"},
        {Plain("spell", "UPDATE_LINEUP_SPELLS",
               R"({"spellSlotType":"Moon","spellItemId":"spell_x","lineupId":"campaign"})"),
         "not_allowed"},
        {Plain("property", "SET_HERO_PROPERTY", R"({"data":{"seen":"yes","gone":"1"}})"), "SUCCESS"},
        {Plain("unnamed", "SET_HERO_PROPERTY", R"({"data":{"":"x"}})"), "bad_request"},
        {Plain("removed", "REMOVE_HERO_PROPERTY", R"({"properties":["gone"]})"), "SUCCESS"},
        {Plain("arena", "GET_PVPS_3", R"({"leaguesVersion":""})"), "SUCCESS"},
        {Cheat("top-rank", "CHEAT__SET_UNIT_RANK", R"({"unitId":"unit_nisse","rank":99})"), "SUCCESS"},
        {Cheat("bad-rank", "CHEAT__SET_UNITS_RANK", R"({"unitIds":["unit_nobody"],"rank":1})"), "bad_request"},
        {Cheat("abilities", "CHEAT__SET_UNITS_ABILITY_LEVELS", R"({"unitIds":["unit_bear"],"spellLevel":2})"),
         "SUCCESS"},
        {Cheat("loyalty", "CHEAT__SET_LOYALTY_POINTS_DATA", R"({"loyaltyPointsTier":3,"loyaltyPointsOnTier":40})"),
         "SUCCESS"},
        {Cheat("bad-loyalty", "CHEAT__SET_LOYALTY_POINTS_DATA", R"({"loyaltyPointsTier":-1,"loyaltyPointsOnTier":0})"),
         "bad_request"},
    };
    std::vector<GameEvent> events;
    for (const Case& entry : cases) {
        events.push_back(entry.event);
    }
    const auto results = Results(raw.Batch(login, events));
    // The results are read by index below, so their number has to match first.
    ASSERT_EQ(results.size(), cases.size());
    for (size_t index = 0; index < cases.size(); ++index) {
        const EventResultDto& result = results[index];
        EXPECT_EQ(result.failure ? result.failure->failureType : result.eventResultType, cases[index].expected)
            << cases[index].event.eventId;
    }

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    // Only the cheat sent as a cheat counted; the plain one asked for 5 more and was refused.
    EXPECT_EQ(hero.energy->currentAmount, 5);
    // Gold alone is held, so neither the unknown item nor the negative amount left an entry.
    ASSERT_EQ(hero.inventory->items.size(), 1u);
    // 7 and 3: the second gift adds to the entry of the first and doesn't make another.
    EXPECT_EQ(hero.inventory->items[0].amount, 10);
    EXPECT_EQ(hero.units->units.size(), 2u);
    const LineupDto& lineup = hero.progress->gameModes->gameModeLineups->at("campaign");
    EXPECT_EQ(lineup.unitLineup->RED, "unit_nisse");
    // This unit was set without naming a colour, so the server found its place from the unit
    // itself. The unit placed before it in RED stayed.
    EXPECT_EQ(lineup.unitLineup->YELLOW, "unit_bear");
    // The refused placement left the place empty.
    EXPECT_EQ(lineup.unitLineup->GREEN, "");
    ASSERT_EQ(hero.clientProperties.size(), 1u);
    EXPECT_EQ(hero.clientProperties.at("seen"), "yes");
    // The arena answers with the player's league and the duels on offer.
    EXPECT_THAT(results[cases.size() - 6].eventResponseData.text, testing::HasSubstr(R"("leagueVisualId":"league_0")"));
    // Counted from the end of the table: of 21 cases, index 15 is "arena". A case added after that
    // one shifts the count, here and for the loyalty cheat below.
    EXPECT_THAT(results[cases.size() - 6].eventResponseData.text, testing::HasSubstr(R"("pvpEncounters":[{)"));
    // The loyalty cheat answers with the standing that the client's record takes.
    EXPECT_EQ(hero.loyalty->tier, 3);
    EXPECT_EQ(hero.loyalty->pointsOnTier, 40);
    // Of 21 cases, index 19 is the accepted "loyalty"; the refused one after it is the last and
    // left the standing as it was.
    EXPECT_THAT(results[cases.size() - 2].eventResponseData.text, testing::HasSubstr(R"("tier":3)"));
    // Past the top rank a unit stands at its top rank with every rune slot filled, as the client's cheat leaves it.
    const UnitPlayerStateDto& nisse = hero.units->units[0];
    // The cheat asked for rank 99. The exact top rank comes from the config, so only its being
    // above zero is checked.
    EXPECT_GT(nisse.rank, 0);
    EXPECT_FALSE(nisse.filledRuneSlots.empty());
    // Second in the list, in the order in which the cheat unlocked the two units.
    EXPECT_EQ(hero.units->units[1].spellLevel, 2);
    // The cheat named only the spell's level, and an ability it doesn't name keeps its own.
    EXPECT_EQ(hero.units->units[1].attackLevel, 0);
}

}  // namespace
}  // namespace grix
