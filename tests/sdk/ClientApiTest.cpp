/*
 * Runs the client against a test back end over a local connection and checks that queued events
 * arrive once, in order, whatever goes wrong on the way. Nothing moves by itself: each test steps
 * Update frame by frame until a condition holds or a time limit passes. Connecting registers the
 * user and fetches the full player state; after that, batches leave the queue, and failures lead
 * to waits and smaller batches. The queue is kept in a file per user, so a second client in the
 * same test stands for a restart. The synchronizer of the test client can refuse or throw on
 * states to show how the client recovers.
 */
#include <map>
#include <string>

#include <gmock/gmock.h>

#include "core/files/SaveLoad.h"
#include "engine/device/DeviceClock.h"
#include "sdk/SealedText.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "sdk/login/SessionHandler.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

using Fault = TestBackEnd::Fault;
using State = UserManager::State;

class ClientApiTest : public testing::Test {
protected:
    void SetUp() override { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    // Returns false if the client has not connected when StepUntil gives up, so callers assert on
    // it. Being connected does not mean that the player state has come; tests that need it wait
    // for that separately.
    static bool Connect(TestSdkClient& client) {
        return TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return client.Api().IsConnected();
        });
    }

    /// Steps the client as the game does, every frame, until the condition holds.
    static bool Run(TestSdkClient& client, const std::function<bool()>& condition, float maxSeconds = 600) {
        // The client is updated before the condition is tested, so the condition sees the result
        // of the current frame.
        return TestSdkClient::StepUntil(
            [&] {
                client.Api().Update();
                return condition();
            },
            maxSeconds);
    }
};

TEST_F(ClientApiTest, AFreshInstallStartsRegistersAndSynchronises) {
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    std::vector<MaybeError> connects;
    Tracked listener;
    client.Api().onConnectCompleted.Subscribe(&listener, [&](const MaybeError& error) { connects.push_back(error); });

    ASSERT_TRUE(Connect(client));
    ASSERT_TRUE(Run(client, [&] { return !client.Synchronizer().playerStates.empty(); }));

    EXPECT_THAT(backEnd.PlayerEventTypes(), testing::ElementsAre("APP_START", "REGISTER_USER", "GET_PLAYER_2"));
    const std::vector<LoopbackServer::Request> requests = backEnd.Requests();
    EXPECT_EQ(requests.at(0).path, "/player2/");
    // No user exists before REGISTER_USER is answered, so the first request can name none. The
    // third already has the user and the session in its path.
    EXPECT_THAT(requests.at(0).body, testing::Not(testing::HasSubstr("\"userId\"")));
    EXPECT_EQ(requests.at(2).path, "/player2/userId/user1/sessionId/session1x");
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0], std::nullopt);
    EXPECT_EQ(client.Synchronizer().playerStates[0], R"({"applied":0})");
    EXPECT_EQ(client.Api().GetLoginUser().userId, "user1");
    EXPECT_EQ(client.Api().GetSyncStatus(), SyncStatus::Ok);
}

TEST_F(ClientApiTest, EventsQueuedWhileTheServerIsDownSurviveARestartAndArriveInOrderOnce) {
    TestBackEnd backEnd;
    std::vector<std::string> ids;
    {
        TestSdkClient client(backEnd.Url());
        ASSERT_TRUE(Connect(client));
        // The address changes only after connecting, so the user is known and the queue file can
        // bear the user's id.
        client.Endpoints().MoveTo(RefusingUrl());
        for (int i = 0; i < 30; i++) {
            ids.push_back("offline" + std::to_string(i));
            client.Api().SendGameEvent(client.MakeEvent(ids.back()), true);
        }
        TestSdkClient::StepSeconds(10);
        EXPECT_EQ(client.Api().GetGameEventQueueSize(), 30);
        // A refused connection gives no status, which counts as a refusal rather than a server out of reach.
        EXPECT_EQ(client.Api().GetSyncStatus(), SyncStatus::Error);
        // Read while the client still lives, which shows that waiting events are written as they
        // queue and not only at shutdown.
        const std::string file =
            SaveLoad::Load(client.Api().GetLoginUser().userId + "_game_event_queue.json").value_or("");
        EXPECT_TRUE(SealedText::IsSealed(file)) << "what waits to be sent is not readable from a copy of the file";
        EXPECT_EQ(file.find("offline0"), std::string::npos);
    }
    // The session id is held statically and would outlive the client object. Clearing it makes the
    // next client log in as a new process would.
    SessionHandler::ClearSessionId();

    TestSdkClient restarted(backEnd.Url());
    // Checked before connecting: the thirty events come from the file, not from the server.
    EXPECT_EQ(restarted.Api().GetGameEventQueueSize(), 30);
    ASSERT_TRUE(Connect(restarted));
    ASSERT_TRUE(Run(restarted, [&] { return restarted.Api().GetGameEventQueueSize() == 0; }));

    // Comparing the whole list covers order, gaps and repeats in one go.
    EXPECT_EQ(backEnd.AppliedEventIds(), ids);
    for (const std::string& id : ids) {
        EXPECT_EQ(backEnd.TimesSent(id), 1) << id;
    }
    // Events restored from the file are marked in the request, so the back end can tell them from
    // those of the current run.
    EXPECT_THAT(backEnd.Requests().back().body, testing::HasSubstr("\"oldEvent\":true"));
}

TEST_F(ClientApiTest, TheAnswerToAnEventOfAnEarlierRunGoesToTheGameSinceItsCallbackWentWithThatRun) {
    TestBackEnd backEnd;
    backEnd.SetResponseData("TEST_EVENT", R"({"given":3})");
    int calledBack = 0;
    {
        TestSdkClient client(backEnd.Url());
        ASSERT_TRUE(Connect(client));
        client.Endpoints().MoveTo(RefusingUrl());
        // A callback cannot be written to the queue file, so it is lost when this scope ends, and
        // calledBack has to stay 0.
        client.Api().SendGameEvent(client.MakeEvent("earlier", [&](const MaybeError&) { calledBack++; }), true);
        TestSdkClient::StepSeconds(5);
    }
    SessionHandler::ClearSessionId();

    TestSdkClient restarted(backEnd.Url());
    std::vector<std::string> restored;
    Tracked listener;
    // Subscribed before connecting, so an answer to a restored event cannot come before the
    // listener is there.
    restarted.Api().onRestoredGameEventAnswered.Subscribe(
        &listener, [&](const GameEvent& gameEvent, const std::string& response, const MaybeError& error) {
            EXPECT_EQ(error, std::nullopt);
            restored.push_back(gameEvent.eventId + " " + response);
        });
    ASSERT_TRUE(Connect(restarted));
    int later = 0;
    // Two events of the current run, one with a callback and one without. Neither may be reported
    // as restored.
    restarted.Api().SendGameEvent(restarted.MakeEvent("later", [&](const MaybeError&) { later++; }), true);
    restarted.Api().SendGameEvent(restarted.MakeEvent("unheeded"), true);
    ASSERT_TRUE(Run(restarted, [&] { return restarted.Api().GetGameEventQueueSize() == 0; }));

    EXPECT_EQ(calledBack, 0);
    EXPECT_THAT(restored, testing::ElementsAre(R"(earlier {"given":3})"))
        << "once, and not for an event of this run, with a callback or without";
    EXPECT_EQ(later, 1);
}

TEST_F(ClientApiTest, ThroughEveryKindOfFailureAThousandEventsArriveAndEachCallbackRunsOnce) {
    TestLog::AllowErrors("Failed to deserialize");
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    ASSERT_TRUE(Connect(client));

    backEnd.AddFaults({Fault::Status500, Fault::Garbage, Fault::BreakOff, Fault::LoseAnswer, Fault::DropSession,
                       Fault::Reconcile, Fault::Partial, Fault::Silence, Fault::LoseAnswer, Fault::Garbage});
    std::map<std::string, int> callbacks;
    std::vector<std::string> ids;
    for (int i = 0; i < 1000; i++) {
        ids.push_back("event" + std::to_string(i));
        // The id is copied into the callback, because a reference into ids would dangle once the
        // vector grows. The last argument is true for every seventh event, 0, 7, 14 up to 994, so
        // 143 of the thousand take that path.
        client.Api().SendGameEvent(client.MakeEvent(ids.back(),
                                                    [&callbacks, id = ids.back()](const MaybeError& error) {
                                                        EXPECT_EQ(error, std::nullopt);
                                                        callbacks[id]++;
                                                    }),
                                   i % 7 == 0);
    }

    // Frames spent connecting are not to count towards the limit checked below.
    TestSdkClient::ResetLongestFrame();
    // The faults bring time-outs and waits that add up, hence a limit of 3600 seconds in place of
    // the default 600.
    ASSERT_TRUE(Run(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }, 3600));

    // A silent back end holds its answer for seconds; the frames go on meanwhile.
    EXPECT_LT(TestSdkClient::LongestFrame(), std::chrono::seconds(1));
    EXPECT_EQ(backEnd.AppliedEventIds(), ids);
    // An id enters the map only when its callback runs. Equal sizes rule out a callback that never
    // ran, and the loop below one that ran twice.
    ASSERT_EQ(callbacks.size(), ids.size());
    for (const auto& [id, count] : callbacks) {
        EXPECT_EQ(count, 1) << id;
    }
    EXPECT_EQ(client.Api().GetSyncStatus(), SyncStatus::Ok);
    // One success after the failures has to clear the count, or the next failure would start with
    // a long wait.
    EXPECT_EQ(client.Api().GetGameEventQueueProcessor().GetRetryTracker().GetRetryCount(), 0);
}

TEST_F(ClientApiTest, AFailedBatchReadsAsOutOfReachOnlyWhereNoAnswerOfTheServersCame) {
    TestLog::AllowErrors("Failed to deserialize");
    struct Case {
        Fault fault;
        SyncStatus status;
    };
    // A 500 without a code of the server's own, and a time-out, are no answer; a code the server names, a
    // reconciliation and a connection that broke off are.
    const std::vector<Case> cases = {
        {Fault::Status500, SyncStatus::ErrorReachingServer},
        {Fault::Silence, SyncStatus::ErrorReachingServer},
        {Fault::ServerError, SyncStatus::Error},
        {Fault::Reconcile, SyncStatus::Error},
        {Fault::BreakOff, SyncStatus::Error},
    };
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    ASSERT_TRUE(Connect(client));
    // The first full sync has to be over, so that a status read in the loop comes from the fault
    // and not from connecting.
    ASSERT_TRUE(Run(client, [&] { return client.Api().GetSyncStatus() == SyncStatus::Ok; }));
    const GameEventQueueProcesser& queue = client.Api().GetGameEventQueueProcessor();
    std::vector<std::string> ids;
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.fault));
        backEnd.AddFaults({test.fault});
        ids.push_back("failing" + std::to_string(ids.size()));
        client.Api().SendGameEvent(client.MakeEvent(ids.back()), true);
        // Stops between the failed try and its repeat, the only time at which the status of the
        // failure can be read.
        ASSERT_TRUE(Run(client, [&] { return queue.FailedLastSend() && !queue.IsSending(); }));

        EXPECT_EQ(client.Api().GetSyncStatus(), test.status);
        // The batch is sent again and the status clears.
        ASSERT_TRUE(Run(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));
        // Back to Ok before the next fault is added, so each case starts from the same state.
        EXPECT_EQ(client.Api().GetSyncStatus(), SyncStatus::Ok);
    }
    EXPECT_EQ(backEnd.AppliedEventIds(), ids);
}

TEST_F(ClientApiTest, FailedBatchesBackOffByTheDefaultTableAndShrink) {
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    ASSERT_TRUE(Connect(client));
    // Five faults for six tries: the last one succeeds, with the smallest batch.
    backEnd.AddFaults({Fault::Status500, Fault::Status500, Fault::Status500, Fault::Status500, Fault::Status500});
    for (int i = 0; i < 40; i++) {
        client.Api().SendGameEvent(client.MakeEvent("e" + std::to_string(i)), true);
    }

    // The batch of each try and the wait before the next, from the tables: 20 at once, then 10 after 5 s, 5 after
    // 15 s, 2 after 30 s, 1 after 60 s and, once that fails too, 1 after another 60 s.
    const struct {
        size_t batchSize;
        double waitBefore;
    } tries[] = {{20, 0}, {10, 5}, {5, 15}, {2, 30}, {1, 60}, {1, 60}};
    GameEventQueueProcesser& queue = client.Api().GetGameEventQueueProcessor();
    // The wait runs from a failed answer to the moment the next try is sent. Frames go on while a request is on its
    // way, so the moment it reaches the back end depends on the machine's load and is not what is timed.
    DateTime lastAnswer;
    for (size_t i = 0; i < std::size(tries); i++) {
        SCOPED_TRACE(i);
        const int batches = static_cast<int>(i) + 1;
        // A send can begin and end within one step, so the batch count is accepted as well as the
        // sending flag.
        ASSERT_TRUE(Run(client, [&] { return queue.IsSending() || backEnd.BatchCount() == batches; }, 200));
        if (i > 0) {
            const double waited = (engine::DeviceClock::UtcNow() - lastAnswer).TotalSeconds();
            // The slack covers the length of a frame on either side. For the second try the wait
            // has to lie between 4.85 and 5.15 seconds.
            EXPECT_GE(waited, tries[i].waitBefore - 0.15);
            EXPECT_LE(waited, tries[i].waitBefore + 0.15);
        }
        ASSERT_TRUE(Run(client, [&] { return backEnd.BatchCount() == batches; }, 30));
        const std::string body = backEnd.Requests().back().body;
        size_t events = 0;
        // Each event in the body has one eventId key, so counting the keys gives the batch size.
        // The search goes on one character past the last hit so that it moves forward.
        for (size_t at = body.find("\"eventId\""); at != std::string::npos; at = body.find("\"eventId\"", at + 1)) {
            events += 1;
        }
        EXPECT_EQ(events, tries[i].batchSize);
        ASSERT_TRUE(Run(client, [&] { return !queue.IsSending(); }, 30));
        // Taken right after the try has ended, as the start of the next wait.
        lastAnswer = engine::DeviceClock::UtcNow();
    }
    EXPECT_EQ(queue.GetRetryTracker().GetRetryCount(), 0);
    // Of the 40 events only the single one of the sixth try was accepted, which leaves 39. Failed
    // batches stay in the queue.
    EXPECT_EQ(queue.GetGameEventQueueSize(), 39);
}

// The id becomes part of a file name, so one with a slash, backslash, colon, line break or parent
// directory gives no name at all, rather than a path outside the save folder. Such an id is
// refused, not rewritten, since rewriting could give two users the same file.
TEST(GameEventQueueFile, IsNamedAfterTheUserOnlyWhenTheIdIsAPlainFileName) {
    const struct {
        std::string userId;
        std::optional<std::string> fileName;
    } cases[] = {{"user1", "user1_game_event_queue.json"},
                 {"", "_game_event_queue.json"},
                 {"../user1", std::nullopt},
                 {"a/b", std::nullopt},
                 {"a\\b", std::nullopt},
                 {"..", std::nullopt},
                 {"c:x", std::nullopt},
                 {std::string("a\nb"), std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId);
        EXPECT_EQ(GameEventQueueProcesser::QueueFileName(c.userId), c.fileName);
    }
}

TEST_F(ClientApiTest, AFullStateThatCannotBeAppliedIsAskedForAgainOnlyAfterAWait) {
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    client.Synchronizer().acceptStates = false;
    // Counts the full state requests as the back end saw them, whether or not the client could
    // apply the answer.
    const auto fullSyncs = [&] { return std::ranges::count(backEnd.PlayerEventTypes(), std::string("GET_PLAYER_2")); };

    ASSERT_TRUE(Connect(client));
    // The synchronizer notes a state even when it refuses it, so one entry means one refusal here.
    ASSERT_TRUE(Run(client, [&] { return client.Synchronizer().playerStates.size() == 1; }));
    const DateTime refused = engine::DeviceClock::UtcNow();
    // Lets the given time pass on the device clock while the client goes on being updated, so a
    // request that falls due would be sent.
    const auto after = [&](double seconds) {
        const DateTime from = engine::DeviceClock::UtcNow();
        return Run(client, [&] { return (engine::DeviceClock::UtcNow() - from).TotalSeconds() >= seconds; });
    };
    // Two seconds lie well within the first back-off step of five, so a second request by now
    // would mean that the wait was skipped.
    ASSERT_TRUE(after(2));
    EXPECT_EQ(fullSyncs(), 1) << "not asked for again at once";

    client.Synchronizer().acceptStates = true;
    ASSERT_TRUE(Run(client, [&] { return client.Synchronizer().playerStates.size() == 2; }));
    // The first wait is five seconds. The bound is a little lower because the refusal is noticed a
    // moment after the wait begins.
    EXPECT_GE((engine::DeviceClock::UtcNow() - refused).TotalSeconds(), 4.5);

    // Applied at last: the back-off is over and nothing more is asked for.
    EXPECT_EQ(client.Api().GetGameEventQueueProcessor().GetRetryTracker().GetRetryCount(), 0);
    // Thirty seconds exceed the next step of the table, 15, so a retry still pending would show up
    // as a third request.
    ASSERT_TRUE(after(30));
    EXPECT_EQ(fullSyncs(), 2);
}

TEST_F(ClientApiTest, AFullStateWhoseApplicationThrowsFailsTheSyncAndTheQueueGoesOn) {
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    client.Synchronizer().throwOnStates = true;
    int fullSyncErrors = 0;
    Tracked listener;
    client.Api().GetGameEventQueueProcessor().fullSyncError.Subscribe(&listener,
                                                                      [&](const Error&) { fullSyncErrors++; });

    // Announced before connecting, because the exception is logged during the very first sync.
    TestLog::ExpectError(
        "Encountered exception when applying the full player state: A section of the state does not fit");
    ASSERT_TRUE(Connect(client));
    ASSERT_TRUE(Run(client, [&] { return client.Synchronizer().playerStates.size() == 1; }));
    EXPECT_EQ(fullSyncErrors, 1);
    EXPECT_EQ(client.Api().GetSyncStatus(), SyncStatus::Error) << "a failed sync, not one still under way";

    client.Synchronizer().throwOnStates = false;
    // One event is enough to show both recoveries: the queue empties, and the state that failed is
    // fetched a second time.
    client.Api().SendGameEvent(client.MakeEvent("after"), true);
    ASSERT_TRUE(Run(client, [&] {
        return client.Api().GetGameEventQueueSize() == 0 && client.Synchronizer().playerStates.size() == 2;
    }));
    EXPECT_THAT(backEnd.AppliedEventIds(), testing::ElementsAre("after"));
    EXPECT_EQ(client.Api().GetSyncStatus(), SyncStatus::Ok);
}

TEST_F(ClientApiTest, ABatchAnswerWhoseStateCannotBeReadHoldsNothingUpAndTheStateIsFetchedWhole) {
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    ASSERT_TRUE(Connect(client));
    ASSERT_TRUE(Run(client, [&] { return client.Synchronizer().playerStates.size() == 1; }));
    // Set only after the first full state is in, so just the answer to the event's batch is
    // refused.
    client.Synchronizer().refuseBatches = true;
    int answered = 0;
    client.Api().SendGameEvent(client.MakeEvent("one", [&](const MaybeError&) { answered++; }), true);

    TestLog::ExpectError("does not fit its records");
    // The second full state is asked for by the client itself, in place of the part that it could
    // not read.
    ASSERT_TRUE(Run(client, [&] { return client.Synchronizer().playerStates.size() == 2; }));
    // The event was accepted by the back end, so its callback runs although the state in the same
    // answer is lost.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(client.Synchronizer().processedBatches, 0) << "nothing half read is applied";

    client.Synchronizer().refuseBatches = false;
    client.Api().SendGameEvent(client.MakeEvent("two"), true);
    ASSERT_TRUE(Run(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));
    // Event one is there a single time: an unreadable state does not make the client send the
    // event again.
    EXPECT_THAT(backEnd.AppliedEventIds(), testing::ElementsAre("one", "two"));
}

TEST_F(ClientApiTest, AnEventWhoseCreationTimeIsNoNumberGoesWithItsAgeAndHoldsNothingUp) {
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    ASSERT_TRUE(Connect(client));
    GameEvent broken = client.MakeEvent("broken");
    // Text that does not parse as a time, so no age can be worked out from it and the age set
    // below has to be used.
    broken.createdOn = "yesterday";
    broken.age = 1234;
    client.Api().SendGameEvent(std::move(broken), true);
    // A second event behind the broken one shows that the queue moves past it.
    client.Api().SendGameEvent(client.MakeEvent("after"), true);

    ASSERT_TRUE(Run(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));
    EXPECT_THAT(backEnd.AppliedEventIds(), testing::ElementsAre("broken", "after"));
    EXPECT_THAT(backEnd.Requests().back().body, testing::HasSubstr(R"("age":1234)"));
}

TEST_F(ClientApiTest, NoLogLineHoldsTheClientSecretOrTheSessionId) {
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    ASSERT_TRUE(Connect(client));
    client.Api().SendGameEvent(client.MakeEvent("one"), true);
    ASSERT_TRUE(Run(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));

    const std::string secret = client.Api().Debug_GetClientSecret();
    const std::string session = SessionHandler::SessionId();
    // Each string contains the empty one, so with an empty secret or session the checks below
    // would fail on every line.
    ASSERT_FALSE(secret.empty());
    ASSERT_FALSE(session.empty());
    for (const TestLog::Level level : {TestLog::Level::Info, TestLog::Level::Warning, TestLog::Level::Error}) {
        for (const std::string& line : TestLog::Lines(level)) {
            EXPECT_THAT(line, testing::Not(testing::HasSubstr(secret)));
            EXPECT_THAT(line, testing::Not(testing::HasSubstr(session)));
        }
    }
    // The masked form has to occur, which shows that session paths are logged and that the loop
    // above had something to find.
    EXPECT_TRUE(TestLog::Contains("/sessionId/***"));
    // The user's file names the user in plain text but must not hold the secret in readable form.
    const std::string saved = SaveLoad::Load("test_user_data.json").value_or("");
    EXPECT_THAT(saved, testing::HasSubstr("user1"));
    EXPECT_THAT(saved, testing::Not(testing::HasSubstr(secret)));
}

}  // namespace
}  // namespace grix
