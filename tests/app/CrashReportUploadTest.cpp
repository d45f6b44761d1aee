/*
 * Plants a fatal crash report in the crash reporter's folder, starts the game against a local
 * server and reads the server's database to see whether the report arrived. The fixture owns the
 * server and its data folder, while the tests decide when the game starts and stops. Waiting means
 * stepping frames, since nothing in the game advances between steps. One test expects a single
 * upload across two starts, the other none while consent is refused.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/GrixAssetBundles.h"
#include "core/engine/SceneLoader.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "platform/consent/LocalConsentService.h"
#include "platform/crash/LocalCrashReporter.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "server/ServerDatabase.h"
#include "settings/PlatformSettings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/client/ClientStartUp.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;
namespace fs = std::filesystem;

/// A game whose last run ended in a fatal crash, started again against a local back end.
class CrashReportUpload : public testing::Test {
protected:
    void SetUp() override {
        // The clock moves with the frames, so that waits for the back end count frames whatever the machine's speed.
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow());
        server =
            std::make_unique<LocalServer>(LocalServer::Options{.dataFolder = folder.Path(),
                                                               .integrityText = GameEvent::IntegrityText(),
                                                               .packageFolder = ProjectFolders::Build() / "package",
                                                               .pollLimit = std::chrono::seconds(2)});
        server->Start();
        // As the signal handler leaves it.
        fs::create_directories(LocalCrashReporter::DefaultFolder());
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before a game starts. Opening it truncates a report left by an earlier test. "Fatal
        // signal 11" is the text that ReportsAtTheBackEnd searches for.
        std::ofstream(report) << "User: \n-- Keys --\nbuild=42\n-- Log --\n[7] Entering the battle\n-- Report --\n"
                                 "Fatal signal 11\n-- Stack --\n0x1 grix::Board::GetUnit\n";
    }

    void TearDown() override { server->Stop(); }

    /// The crash logs that the back end keeps of this report.
    int ReportsAtTheBackEnd() const {
        ServerDatabase database(folder.Path() / "grix-server.sqlite");
        auto query = database.Prepare("SELECT count(*) FROM client_logs WHERE text LIKE '%Fatal signal 11%'");
        return query.Step() ? static_cast<int>(query.Integer(0)) : 0;
    }

    void StartTheGame() const {
        Globals::SetServerAddress(server->Url());
        SceneLoader::LoadScene("Loader", "loader");
    }

    // Quit is announced while the globals still exist; the resets follow. The server, its database
    // and the crash folder are left alone, so a second StartTheGame meets what the first run left
    // behind.
    static void StopTheGame() {
        engine::Application::NotifyQuit();
        FrameLoop::Reset();
        Globals::Reset();
        Loader::Reset();
        GrixAssetBundles::Reset();
        HeadlessGlobals::Reset();
    }

    // Declared before the server, so it is destroyed after it.
    TempFolder folder;
    std::unique_ptr<LocalServer> server;
    const fs::path report = LocalCrashReporter::DefaultFolder() / "fatal-1767225600.txt";
};

TEST_F(CrashReportUpload, TheReportOfACrashReachesTheBackEndAtTheNextStartAndOnlyOnce) {
    PrepareClientStartUp(server->Url());
    StartTheGame();
    ASSERT_TRUE(FrameLoop::StepUntil([this] { return ReportsAtTheBackEnd() == 1; }, 240));
    // Waited for separately, because the row can appear in the database before the file is
    // removed.
    EXPECT_TRUE(FrameLoop::StepUntil([this] { return !fs::exists(report); }, 60)) << "a report sent is gone";

    StopTheGame();
    StartTheGame();
    // Leaves time for a second upload, which would raise the count from 1 to 2.
    FrameLoop::StepSeconds(30);
    EXPECT_EQ(ReportsAtTheBackEnd(), 1);
}

TEST_F(CrashReportUpload, AReportStaysOnTheDeviceWhileThePlayerRefusesCrashReports) {
    PrepareClientStartUp(server->Url());
    PlatformSettings platform = PlatformSettings::CreateAndLoad(false);
    std::vector<PlatformSettings::ConsentChoice> refused;
    for (const ServiceConsent& choice : LocalConsentService::AnswerAll(false)) {
        refused.push_back({.templateId = choice.templateId, .status = choice.status});
    }
    // Must come before StartTheGame, as the upload belongs to the start.
    platform.SetConsents(std::move(refused));
    StartTheGame();
    // Without a connection the count of 0 below would prove nothing. The globals and the client
    // may not exist in the first frames, hence the null checks.
    ASSERT_TRUE(FrameLoop::StepUntil(
        [] {
            const Globals* root = Globals::GetDontCreate();
            return root != nullptr && root->clientApi != nullptr && root->clientApi->IsConnected();
        },
        240))
        << "the game is online";
    FrameLoop::StepSeconds(30);
    EXPECT_EQ(ReportsAtTheBackEnd(), 0);
    EXPECT_TRUE(fs::exists(report));
}

}  // namespace
}  // namespace grix
