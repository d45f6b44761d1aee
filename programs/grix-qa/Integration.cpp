#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "base/Tracked.h"
#include "common/Command.h"
#include "core/events/GlobalEvents.h"
#include "core/files/SaveLoad.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/net/Network.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"
#include "progress/UserProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/services/IServiceEndpointData.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/Settings.h"
#include "tools/integration/FullSyncIntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlayedBattle.h"
#include "tools/integration/ProgressSnapshot.h"
#include "tools/integration/ServerProcess.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

/// How long the client may take to log in before the run is given up.
constexpr float kConnectLimitSeconds = 60;
/// How much faster than the device's the own back end's battle clock runs, so that a battle that a suite plays out
/// is reported after a hundredth of the time that a device takes to draw it.
constexpr int kOwnBattleClockRate = 100;

/// The standard output of the run, while the client's own console lines go nowhere: it prints the steps and what went
/// wrong, or with `verbose` every line.
class RunOutput {
public:
    explicit RunOutput(bool verbose) : out(fdopen(dup(STDOUT_FILENO), "w")) {
        std::fflush(stdout);
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        savedError = dup(STDERR_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
        sink = engine::EngineLog::AddSink([this, verbose](const engine::LogMessage& message) {
            const bool error = message.severity >= engine::LogSeverity::Error;
            const bool step = message.text.find("TESTS - ") != std::string::npos;
            clientErrors += error && !step;
            if (verbose || error || step) {
                Print("{}{}", error ? "error: " : "", message.text);
            }
        });
    }

    ~RunOutput() {
        engine::EngineLog::RemoveSink(sink);
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(fileno(out), STDOUT_FILENO);
        dup2(savedError, STDERR_FILENO);
        close(savedError);
        std::fclose(out);
    }

    RunOutput(const RunOutput&) = delete;
    RunOutput& operator=(const RunOutput&) = delete;

    template <class... Args>
    void Print(fmt::format_string<Args...> format, Args&&... args) {
        fmt::print(out, format, std::forward<Args>(args)...);
        fmt::print(out, "\n");
        std::fflush(out);
    }

    /// Errors that the client logged besides the steps' own lines, such as discrepancies with the server's state.
    std::atomic<int> clientErrors = 0;

private:
    FILE* out;
    int savedError = -1;
    int sink = 0;
};

std::filesystem::path ServerProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "grix-server";
}

/// Runs the back-end integration suites in the client without views, over real HTTP.
class Integration : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("suites", suites,
                        "The sequences to run: TestAll (the default run), TreasureHunt, TestMisc, "
                        "TestHeroChallengeLiveEvent, TestTreasureCaves, TestCampaign, TestCrafting, TestGuilds, "
                        "TestPvp, FillLegendLeague, StressTestTracking, UnitPower, Crusades, Festival, Loot, "
                        "TestFullSync; by default "
                        "TestAll and TestFullSync. After a run that ends "
                        "with TestFullSync, the next one starts without the client's save and must get the same "
                        "progress back from the back end");
        line.add_option("--server", server,
                        "The back end, as http://HOST:PORT; without it, a grix-server of its own in a temporary folder")
            ->type_name("URL")
            ->check([](const std::string& url) {
                return SingleServerEndpointData::IsAllowedServerUrl(url)
                           ? std::string()
                           : "The back end must be reached over https, or over http on this machine";
            });
        line.add_option("--stall-seconds", stallSeconds, "How long a step may make no progress before it fails")
            ->check(CLI::Range(1, 3600))
            ->capture_default_str();
        line.add_option("--runs", runs,
                        "How many times to run them, each in a client built afresh, against one back end")
            ->check(CLI::Range(1, 10))
            ->capture_default_str();
        line.add_flag("--verbose", verbose, "Print every line of the client's log, not only the steps and errors");
    }

    int Run() override {
        RunOutput output(verbose);
        this->output = &output;
        std::optional<ServerProcess> ownServer;
        const std::filesystem::path serverData = engine::AppFolders::Persistent() / "integration-server";
        if (server.empty()) {
            std::filesystem::create_directories(serverData);
            ownServer.emplace(ServerProgram(),
                              std::vector<std::string>{"--port", "0", "--data-dir", serverData.string(),
                                                       "--poll-seconds", "2", "--allow-cheats", "--machine-clock-rate",
                                                       std::to_string(kOwnBattleClockRate)});
            server = ownServer->Url();
            PlayedBattle::SetBattleClockRate(kOwnBattleClockRate);
        }
        output.Print("back end: {}", server);
        for (int run = 1; run <= runs; ++run) {
            if (runs > 1) {
                output.Print("run {} of {}", run, runs);
            }
            if (const int status = RunSuites(); status != 0) {
                return status;
            }
        }
        return 0;
    }

private:
    int RunSuites() {
        output->clientErrors = 0;
        RegisterClientTypes();
        engine::Assets::Mount(engine::AppFolders::Package(), engine::Assets::Reach::IncludingDownloadable);
        QaClient::UseDeveloperBuild();
        Globals::SetServerAddress(server);
        engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

        // As a reinstalled client: the record is gone, and the back end must give the progress back.
        SaveLoad::Delete(UserProgressionDataLoader::GetUserProgressionFilename(""));
        bool synced = false;
        Tracked listener;
        GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
        Globals* root = Globals::Get(false, false);
        if (root == nullptr || root->userProgression == nullptr) {
            throw std::runtime_error("the client could not be built");
        }
        root->userProgressionData->neverSave = true;
        root->settings->SetCheatMode(false);
        // The first state replaces a record that is not there: compared with it, every figure of the player would
        // differ. What must come back is checked below, against what the last run left.
        root->gameStateSynchronizer->Debug_SetSkipNextDiscrepancyCheck();

        if (!QaClient::StepUntil([root, &synced] { return root->clientApi->IsConnected() && synced; },
                                 kConnectLimitSeconds)) {
            output->Print("error: the client did not log in to {} and get its state", server);
            Shutdown();
            return 1;
        }
        GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
        if (const int status = CheckRestoredProgress(*root->userProgressionData); status != 0) {
            Shutdown();
            return status;
        }
        // Built once logged in, so that the connect does not start the default run by itself.
        PlatformIntegrationTest suite(*root->gameConfig, *root->universe, *root->userProgression, *root->settings,
                                      *root->buildSettings());
        suite.stallLimit = TimeSpan::FromSeconds(stallSeconds);
        if (suites.empty()) {
            suites = {"TestAll", "TestFullSync"};
        }
        if (!suite.RunSequences(suites)) {
            output->Print("error: unknown sequence; there are: {}", fmt::join(suite.GetSequenceNames(), ", "));
            Shutdown();
            return 2;
        }
        while (suite.GetStatus() == IntegrationTest::Status::Running) {
            QaClient::Frame();
            suite.Update();
        }
        const bool passed = suite.GetStatus() == IntegrationTest::Status::Success;
        progressKept = passed ? suite.fullSyncIntegrationTest->synced : ProgressSnapshot();
        output->Print("{}, with {} error lines from the client",
                      passed ? "integration suites passed" : "integration suites FAILED", output->clientErrors.load());
        Shutdown();
        return passed ? 0 : 1;
    }

    /// The progress that the last run's full synchronisation left, which the back end must have given back to this
    /// client, which started without a save.
    int CheckRestoredProgress(const UserProgressionData& player) const {
        if (progressKept.IsEmpty()) {
            return 0;
        }
        const std::vector<std::string> differences = progressKept.DifferencesTo(ProgressSnapshot::Of(player));
        if (differences.empty()) {
            output->Print("the progress of the last run came back without the client's save");
            return 0;
        }
        output->Print("error: without its save, the client got other progress from the back end: {}",
                      fmt::join(differences, "; "));
        return 1;
    }

    static void Shutdown() {
        engine::Application::NotifyQuit();
        Globals::Reset();
        engine::FrameLoop::Reset();
    }

    std::vector<std::string> suites;
    std::string server;
    int stallSeconds = 180;
    int runs = 1;
    bool verbose = false;
    RunOutput* output = nullptr;
    ProgressSnapshot progressKept;
};

const SubCommand<Integration> integration("integration",
                                          "Runs the back-end integration suites in the client, over real HTTP");

}  // namespace
}  // namespace grix
