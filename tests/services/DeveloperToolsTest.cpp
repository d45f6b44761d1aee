/*
 * Exercises three developer tools: a recorder that writes lines to a file in the cache folder, a
 * stress test that queues events making the server throw, and a loop that keeps sending delayed
 * requests. The last two share a fixture with a test back end, an SDK client and a clock that the
 * test moves by hand.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/engine/IRoutineStarter.h"
#include "core/files/PathHelper.h"
#include "engine/device/DeviceClock.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "services/developer/DebugTimeout.h"
#include "services/developer/StressTests.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

TEST(StupidRecorder, EachFlushAppendsEveryLineOfTheRun) {
    StupidRecorder::AppendLineToData("step 1");
    StupidRecorder::AppendLineToData("step 2");
    StupidRecorder::FlushToFile();
    // The second flush writes both lines again, so flushing neither clears the recorded lines nor
    // overwrites the file. The exact comparison below needs a file that is missing or empty at the
    // start and no other lines recorded earlier in the process.
    StupidRecorder::FlushToFile();
    std::ifstream file(PathHelper::GetCacheDataPath() / StupidRecorder::fileName);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "step 1\nstep 2\nstep 1\nstep 2\n");
}

class DeveloperToolsTest : public testing::Test {
protected:
    // The clock is shared and the timeout test moves it, so each test sets it again. This body
    // runs after the members below have been built.
    DeveloperToolsTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    // Members are built in the order declared, and each one here uses those above it: the client
    // needs the back end's address, the sender needs the client, and the event service needs them
    // all.
    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    Settings settings;
    BuildSettings buildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService gameEvents{client.Api(),   sender, settings, buildSettings, RoutineStarter::Shared(),
                                serviceSettings};
};

TEST_F(DeveloperToolsTest, SwitchingTheServerExceptionTestOffClearsTheWholeQueue) {
    ServerExceptionStressTest test(gameEvents, client.Api());
    gameEvents.SetPlayerData("Annabel", "");
    EXPECT_TRUE(test.Toggle());
    const auto& queue = client.Api().GetGameEventQueueProcessor().QueuedEvents();
    // The size is asserted first because the next check reads the second entry.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[1].gameEventType, "CHEAT__THROW_EXCEPTION");
    // Toggle returns the new state, so false means the test is now off.
    EXPECT_FALSE(test.Toggle());
    EXPECT_TRUE(client.Api().GetGameEventQueueProcessor().QueuedEvents().empty());
}

TEST_F(DeveloperToolsTest, TheTimeoutLoopRunsAtMostOncePerHalfSecond) {
    DebugTimeout timeout(client.Api());
    timeout.Update();
    EXPECT_FALSE(timeout.IsLooping());
    timeout.Debug_TestTimeoutLoop();
    ASSERT_TRUE(timeout.IsLooping());
    // Each run asks the debug service for a delayed answer, and the request is logged as it leaves.
    const auto runs = [&] {
        size_t count = 0;
        for (const std::string& line : TestLog::Lines(TestLog::Level::Info)) {
            // The comparison adds 1 for a matching line and 0 otherwise. The count covers the
            // whole log so far, not just what came since the last call.
            count += line.find("artificialDelay") != std::string::npos && line.find("Get") != std::string::npos;
        }
        return count;
    };
    timeout.Update();
    const size_t afterFirst = runs();
    EXPECT_EQ(afterFirst, 1u);
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0).AddMilliseconds(500));
    timeout.Update();
    EXPECT_EQ(runs(), afterFirst);  // exactly 500 ms is not more than the interval
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0).AddMilliseconds(501));
    timeout.Update();
    // The half second is measured from the last run, not from the last update. Had the refused
    // update at 500 ms restarted the wait, only 1 ms would have passed here and the count would
    // still be 1.
    EXPECT_EQ(runs(), 2u);
}

}  // namespace
}  // namespace grix
