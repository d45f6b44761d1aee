#include <csignal>
#include <regex>

#include <fmt/format.h>

#include "app/AppTypes.h"
#include "app/Globals.h"
#include "common/Command.h"
#include "core/engine/SceneLoader.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/render/Display.h"
#include "engine/scene/FrameLoop.h"

namespace grix {
namespace {

/// Set by a signal; the next frame ends the run the ordinary way, which saves.
volatile std::sig_atomic_t terminateRequested = 0;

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
        line.add_option("--server", server, "The back end, as http://HOST:PORT")->type_name("URL");
        line.add_flag("--dev", dev, "A developer build, in which the developer keys work");
        line.add_flag("--offscreen", offscreen, "Draw without a window");
        line.add_option("--frames", frames, "Stop after this many frames (0 runs until the window is closed)");
    }

    int Run() override {
        RegisterClientTypes();
        engine::Assets::Mount(engine::AppFolders::Package(), engine::Assets::Reach::IncludingDownloadable);
        SetBuildType(dev ? "Dev" : "Live");
        if (!server.empty()) {
            Globals::SetServerAddress(server);
        }
        if (offscreen) {
            engine::Display::OpenOffscreen();
        } else {
            engine::Display::OpenWindow("Grix");
        }
        engine::FrameLoop::AddSystem(engine::FramePhase::Input, QuitWhenTerminated);
        std::signal(SIGTERM, OnTerminate);
        std::signal(SIGINT, OnTerminate);
        SceneLoader::LoadScene("Splash", "loader");
        int status = 0;
        if (frames > 0) {
            engine::FrameLoop::StepFrames(frames);
            engine::Application::NotifyQuit();
        } else {
            status = engine::FrameLoop::Run();
        }
        engine::FrameLoop::Reset();
        return status;
    }

private:
    /// The build type of this run, in place of the packaged one.
    static void SetBuildType(const std::string& buildType) {
        const std::string path = engine::Resources::PathOf("ActiveBuildSettings");
        const std::optional<std::string> text = engine::Resources::ReadText("ActiveBuildSettings");
        if (path.empty() || !text) {
            throw std::runtime_error("The package has no build settings");
        }
        const std::regex key(R"("buildType"\s*:\s*"[A-Za-z]+")");
        engine::Assets::AddFile(path, std::regex_replace(*text, key, fmt::format(R"("buildType": "{}")", buildType)));
    }

    std::string server;
    bool dev = false;
    bool offscreen = false;
    int frames = 0;
};

}  // namespace
}  // namespace grix

int main(int argc, char** argv) {
    grix::Game game;
    return grix::RunProgram({.name = "grix", .description = "Grix, the game."}, game, argc, argv);
}
