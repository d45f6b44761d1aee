/*
 * Starts the game and drives it to its end, in a window or offscreen. Game declares the
 * command-line options and then, in Run, prepares types, assets, build settings and global hooks
 * before it opens the display and loads the first scene. After that it either steps a fixed number
 * of frames or hands control to the frame loop. Two systems may hang on that loop: one turns a
 * termination signal into an ordinary quit, the other gathers frame times that are printed once
 * the frames are over.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <regex>
#include <vector>

#include <fmt/format.h>

#include "app/AppTypes.h"
#include "common/Command.h"
#include "core/engine/SceneLoader.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/device/Memory.h"
#include "engine/render/Display.h"
#include "engine/scene/FrameLoop.h"
#include "progression/Globals.h"
#include "sdk/services/IServiceEndpointData.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/ReplayFileCheck.h"

namespace grix {
namespace {

/// Watches the frames that reach the screen, for `--frame-report`: how steadily the game holds its rate, and how much
/// memory it took at most.
class FrameReport {
public:
    // The loop holds a callback that captures this object's address, so the object must not be
    // copied or moved, and the destructor takes the callback out again.
    FrameReport() : system(engine::FrameLoop::AddSystem(engine::FramePhase::Present, [this] { OnPresent(); })) {}
    ~FrameReport() { engine::FrameLoop::RemoveSystem(system); }
    FrameReport(const FrameReport&) = delete;
    FrameReport& operator=(const FrameReport&) = delete;

    void Print() const {
        // The code below relies on at least one interval: it reads the last element, subtracts 1
        // from the size and divides by the total time.
        if (intervals.empty()) {
            fmt::print("frame report: no frame was shown\n");
            return;
        }
        // A copy is sorted because SlowestSecond needs the intervals in the order in which they
        // happened.
        std::vector<double> sorted = intervals;
        std::ranges::sort(sorted);
        // Takes the element at the given share of the sorted list, held to the last index. With 50
        // intervals the median is element 25 and the 99th percentile is element 49, the slowest.
        const auto percentile = [&sorted](double share) {
            return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())))];
        };
        double seconds = 0;
        for (const double interval : intervals) {
            seconds += interval;
        }
        // A frame that took half as long again as one at 60 a second has missed the screen's refresh.
        const auto late = std::ranges::count_if(intervals, [](double interval) { return interval > 1.5 / 60; });
        fmt::print(
            "frame report: {} frames in {:.1f} s, {:.1f} a second, {:.1f} in the slowest second; frame times: median "
            "{:.1f} ms, 99th percentile {:.1f} ms, slowest {:.1f} ms; {} frames late; at most {} draw calls; peak "
            "resident memory {} MB\n",
            intervals.size(), seconds, static_cast<double>(intervals.size()) / seconds, SlowestSecond(),
            percentile(0.5) * 1000, percentile(0.99) * 1000, sorted.back() * 1000, late, mostDrawCalls,
            engine::Memory::PeakResidentBytes() / (1024 * 1024));
    }

private:
    using Clock = std::chrono::steady_clock;

    void OnPresent() {
        // The clock is a steady one, so a change of the system time cannot distort an interval.
        const Clock::time_point now = Clock::now();
        // The first frame has nothing to be measured from and only sets the starting point; n
        // frames thus give n - 1 intervals.
        if (previous) {
            intervals.push_back(std::chrono::duration<double>(now - *previous).count());
        }
        previous = now;
        mostDrawCalls = std::max(mostDrawCalls, engine::Display::LastFrame().drawCalls);
    }

    /// The fewest frames shown within a whole second of the run.
    double SlowestSecond() const {
        // Windows lie end to end, and each closes at the first frame that brings it to a second or
        // more. The count is then scaled by the real time: 31 frames in 1.24 s count as 25. A last
        // window under a second is left out, and a run with no full window returns its number of
        // intervals.
        double fewest = static_cast<double>(intervals.size());
        double elapsed = 0;
        int frames = 0;
        for (const double interval : intervals) {
            elapsed += interval;
            ++frames;
            if (elapsed >= 1) {
                fewest = std::min(fewest, frames / elapsed);
                elapsed = 0;
                frames = 0;
            }
        }
        return fewest;
    }

    // The handle from AddSystem, needed to remove the callback.
    int system;
    std::optional<Clock::time_point> previous;
    std::vector<double> intervals;
    int mostDrawCalls = 0;
};

/// Set by a signal; the next frame ends the run the ordinary way, which saves.
volatile std::sig_atomic_t terminateRequested = 0;

// Only sets the flag, since a signal may interrupt the program anywhere and little else is allowed
// in a handler. QuitWhenTerminated does the real work on the loop.
extern "C" void OnTerminate(int /*signal*/) {
    terminateRequested = 1;
}

void QuitWhenTerminated() {
    if (terminateRequested != 0) {
        engine::Application::Quit(0);
    }
}

/// The game in a window: the loader, the composition root, login in the background, and the first scene.
class Game : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--server", server, "The back end, as http://HOST:PORT")
            ->type_name("URL")
            ->check([](const std::string& url) {
                // CLI11 reads an empty string from a check as acceptance, and any other text as
                // the error to show.
                return SingleServerEndpointData::IsAllowedServerUrl(url)
                           ? std::string()
                           : "The back end must be reached over https, or over http on this machine";
            });
        line.add_flag("--dev", dev, "A developer build, in which the developer keys work");
        line.add_flag("--offscreen", offscreen, "Draw without a window");
        line.add_option("--frames", frames, "Stop after this many frames (0 runs until the window is closed)");
        line.add_flag("--frame-report", frameReport,
                      "When the game ends, print its frame rate, its slowest frames and its peak resident memory");
    }

    int Run() override {
        RegisterClientTypes();
        engine::Assets::Mount(engine::AppFolders::Package(), engine::Assets::Reach::IncludingDownloadable);
        // Must follow the mount, because it reads the build settings through the resources and
        // throws if they are not there.
        SetBuildType(dev ? "Dev" : "Live");
        // Without the option, the address is left as it is.
        if (!server.empty()) {
            Globals::SetServerAddress(server);
        }
        Globals::SetCampaignBot([] { GameTester::RunCampaignBot(); });
        Globals::SetReplayValidation([](std::shared_ptr<ReplayData> replay) {
            return ReplayFileCheck::Run(std::move(replay), "replay").Describe();
        });
        if (offscreen) {
            engine::Display::OpenOffscreen();
        } else {
            engine::Display::OpenWindow("Grix");
        }
        // Optional because constructing a report already hooks it into the frame loop; without the
        // flag nothing is measured.
        std::optional<FrameReport> report;
        if (frameReport) {
            report.emplace();
        }
        engine::FrameLoop::AddSystem(engine::FramePhase::Input, QuitWhenTerminated);
        std::signal(SIGTERM, OnTerminate);
        std::signal(SIGINT, OnTerminate);
        SceneLoader::LoadScene("Splash", "loader");
        int status = 0;
        if (frames > 0) {
            // A run of fixed length ends without a quit request, so the quit is announced by hand
            // here, and the status stays 0.
            engine::FrameLoop::StepFrames(frames);
            engine::Application::NotifyQuit();
        } else {
            status = engine::FrameLoop::Run();
        }
        if (report) {
            report->Print();
        }
        engine::FrameLoop::Reset();
        return status;
    }

private:
    /// The build type of this run, in place of the packaged one.
    static void SetBuildType(const std::string& buildType) {
        // Works on the text of the settings: the edited copy is added under the path of the
        // packaged asset, so it must happen before anything reads the build settings for this run.
        const std::string path = engine::Resources::PathOf("ActiveBuildSettings");
        const std::optional<std::string> text = engine::Resources::ReadText("ActiveBuildSettings");
        if (path.empty() || !text) {
            throw std::runtime_error("The package has no build settings");
        }
        // Allows any spacing around the colon, so "buildType" : "Dev" also matches and is
        // rewritten with the chosen type. Text without a match passes through unchanged.
        const std::regex key(R"("buildType"\s*:\s*"[A-Za-z]+")");
        std::string settings = std::regex_replace(*text, key, fmt::format(R"("buildType": "{}")", buildType));
        // A player's build has no road to the developers' tools.
        if (buildType == "Live") {
            const std::regex cheats(R"("allowCheats"\s*:\s*true)");
            settings = std::regex_replace(settings, cheats, R"("allowCheats": false)");
        }
        engine::Assets::AddFile(path, settings);
    }

    std::string server;
    bool dev = false;
    bool offscreen = false;
    bool frameReport = false;
    int frames = 0;
};

}  // namespace
}  // namespace grix

int main(int argc, char** argv) {
    grix::Game game;
    return grix::RunProgram({.name = "grix", .description = "Grix, the game."}, game, argc, argv);
}
