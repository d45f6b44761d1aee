#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "core/events/GlobalEvents.h"
#include "engine/scene/Time.h"
#include "features/inbox/logic/InboxProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenShots.h"

namespace grix {
namespace {

// The samples' player is put back on the back end before each sample. An event of the sample before that the client
// still holds would reach the back end after it and change the player of the next sample: the restore waits for
// none, or is refused, naming what waits.
TEST(QaClient, TheKeptPlayerIsPutBackOnlyWhenTheClientHoldsNoEventUnanswered) {
    TempFolder folder;
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true,
                                            .keepPlayers = true});
    server.Start();
    // What is found is looked at once the client is gone, which has the console to itself while it runs.
    bool started = false;
    std::string kept = "not asked";
    std::string refused;
    std::string restored = "not asked";
    {
        QaClient client({.server = server.Url()});
        const auto sent = [&] {
            return QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; }, 20);
        };
        started = client.Start() && sent();
        if (started) {
            kept = client.KeepThePlayer();
            client.Progression().inboxProgression->Cheat_AddGift();
            refused = client.RestoreTheKeptPlayer();
            if (sent()) {
                restored = client.RestoreTheKeptPlayer();
            }
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(kept, "");
    EXPECT_THAT(refused, testing::AllOf(testing::HasSubstr("1 game event that the back end has not answered yet"),
                                        testing::HasSubstr("CHEAT__ADD_GIFT")));
    EXPECT_EQ(restored, "");
    server.Stop();
}

// Each sample sets the player's clock ahead by the developers' time travel; the run leaves it where it found it, on
// the device and on the back end, for whatever plays the player next.
// The packaged build settings that a test before loaded in the same process stay loaded as the next test starts: the
// QA client's own, a developer build whose battles take the developers' keys, are the ones that it runs with all the
// same.
TEST(QaClient, RunsAsADeveloperBuildAfterTheBuildSettingsOfThePackageWereLoaded) {
    ASSERT_NE(ActiveBuildSettings::Load().buildSettings->buildType, BuildType::Dev);
    TempFolder folder;
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true});
    server.Start();
    bool started = false;
    std::optional<BuildType> buildType;
    {
        QaClient client({.server = server.Url()});
        started = client.Start();
        if (started && client.Root().buildSettings() != nullptr) {
            buildType = client.Root().buildSettings()->buildType;
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(buildType, BuildType::Dev);
}

// A wait runs out after its seconds of frames, 60 a second, however fast or slowly the machine draws them, and counts
// the frames that its condition steps itself.
TEST(QaClient, AWaitRunsOutAfterItsSecondsOfFramesWhateverTheMachinesPace) {
    constexpr float kLimitSeconds = 0.5f;
    constexpr std::int64_t kLimitFrames = 30;
    const struct {
        const char* what;
        std::chrono::milliseconds eachCheck;
        int framesOfTheCheck;
        std::int64_t holdsAfter;
        bool holds;
        std::int64_t framesWaited;
    } cases[] = {
        // 30 frames of 40 ms outlast the limit's half second of real time more than twice over.
        {"frames drawn slowly, the condition never holds", std::chrono::milliseconds(40), 0, -1, false, kLimitFrames},
        {"frames drawn slowly, the condition holds at the 20th", std::chrono::milliseconds(40), 0, 20, true, 20},
        {"frames drawn at once, the condition never holds", std::chrono::milliseconds(0), 0, -1, false, kLimitFrames},
        // Each check steps ten frames of its own, and the wait one between checks: the third check passes the limit.
        {"a condition that steps frames", std::chrono::milliseconds(0), 10, -1, false, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t firstFrame = engine::Time::FrameCount();
        const bool held = QaClient::StepUntil(
            [&] {
                std::this_thread::sleep_for(c.eachCheck);
                for (int frame = 0; frame < c.framesOfTheCheck; ++frame) {
                    QaClient::Frame();
                }
                return c.holdsAfter >= 0 && engine::Time::FrameCount() - firstFrame >= c.holdsAfter;
            },
            kLimitSeconds);
        EXPECT_EQ(held, c.holds);
        EXPECT_EQ(engine::Time::FrameCount() - firstFrame, c.framesWaited);
    }
}

TEST(QaClient, TheScreenSamplesPutThePlayersClockBackAfterTheRun) {
    TempFolder folder;
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path() / "server",
                                            .integrityText = GameEvent::IntegrityText(),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true,
                                            .keepPlayers = true});
    server.Start();
    bool started = false;
    int failed = -1;
    int64_t onTheDevice = -1;
    int64_t onTheBackEnd = -1;
    {
        QaClient client({.server = server.Url()});
        started = client.Start();
        if (started) {
            failed = ScreenShots(client,
                                 {.outFolder = folder.Path() / "shots", .sizes = {{540, 960}}, .only = "LootNodePopup"})
                         .Run();
            onTheDevice = client.Progression().userProgressionData.debug.offsetBySeconds;
            // The back end's state says what it holds.
            bool synced = false;
            Tracked listener;
            GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
            client.Root().gameServices->SyncGameState();
            if (QaClient::StepUntil([&synced] { return synced; }, 20)) {
                onTheBackEnd = client.Progression().userProgressionData.debug.offsetBySeconds;
            }
            GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(onTheDevice, 0);
    EXPECT_EQ(onTheBackEnd, 0);
    server.Stop();
}

}  // namespace
}  // namespace grix
