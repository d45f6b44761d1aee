/*
 * Plays whole runs of the game for restart tests: each start builds a client on the stack, steps
 * it by hand and drops it on return, so one run hands over to the next through the data folder's
 * saved queue. The ASSERT macros return only from the helper they stand in, so a calling test runs
 * on after a failure.
 */
#include "server/GameRestarts.h"

#include <utility>

#include <gtest/gtest.h>

#include "sdk/events/GameEventQueueProcesser.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/login/UserData.h"
#include "support/logic/TestSdkClient.h"

namespace grix::servertest {
namespace {

// Updates before it checks, so the condition sees what that update changed.
bool Step(TestSdkClient& client, const std::function<bool()>& condition) {
    return TestSdkClient::StepUntil([&] {
        client.Api().Update();
        return condition();
    });
}

}  // namespace

void StartAndSend(const std::string& url, std::vector<GameEvent> events) {
    // Moving out of the captured vector works because the other overload calls makeEvents once; a
    // second call would get an empty list.
    StartAndSend(url, [&events] { return std::move(events); });
}

void StartAndSend(const std::string& url, const std::function<std::vector<GameEvent>()>& makeEvents) {
    TestSdkClient client(url);
    ASSERT_TRUE(Step(client, [&] { return client.Api().IsConnected(); }));
    for (GameEvent& event : makeEvents()) {
        client.Api().SendGameEvent(std::move(event), true);
    }
    ASSERT_TRUE(Step(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));
}

void StartAndEndBeforeTheAnswer(const std::string& url, const GameEvent& event, bool answerLost) {
    TestSdkClient client(url);
    ASSERT_TRUE(Step(client, [&] { return client.Api().IsConnected(); }));
    if (answerLost) {
        // Set before the event is queued, so that the batch carrying it is the one whose answer
        // fails.
        ASSERT_TRUE(client.Api().Debug_ToggleFailToReadResponseOfNextBatch());
    }
    client.Api().SendGameEvent(event, true);
    // Expects a queue that was empty at the start; without answerLost no update follows, so the
    // event stays unsent.
    ASSERT_EQ(client.Api().GetGameEventQueueSize(), 1);
    if (answerLost) {
        const GameEventQueueProcesser& queue = client.Api().GetGameEventQueueProcessor();
        ASSERT_TRUE(Step(client, [&] { return queue.FailedLastSend() && !queue.IsSending(); }));
        ASSERT_EQ(client.Api().GetGameEventQueueSize(), 1) << "the client never heard of the answer";
    }
}

HeroPlayerStateDto PlayerOfThisFolder(RawClient& raw) {
    EnvironmentData environment("test", "");
    ClientSaveData saveData(environment);
    const UserData& user = saveData.GetUserData();
    const EventResultDto connected = raw.Connect(user.userId, user.clientSecret);
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(connected.eventResultType, "SUCCESS");
    const Login login{user.userId, FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId};
    return *raw.State(login).hero;
}

}  // namespace grix::servertest
