#include "MenuOpenBench.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "BenchClient.h"
#include "FrameTimes.h"
#include "engine/render/Display.h"
#include "engine/render/gl/DriverTime.h"
#include "features/units/logic/UnitCopiesCheat.h"
#include "progression/Globals.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Long enough for a closed screen's close animation and for the stack to drop it.
constexpr float kCloseSeconds = 0.6f;

/// The client of the screen being timed: offline, unless the screen shows what only a back end sends.
BenchBackEnd clientBackEnd = BenchBackEnd::Offline;

QaClient& Client() {
    return BenchClient(clientBackEnd);
}

/// The times from the request to the first frame that shows the screen, drawn: on the clock, and as CPU time of the
/// main thread without the GL driver's calls (with the software renderer, its vertex and triangle set-up), which is
/// our own, as `FrameTimes` counts it. The software rasteriser's own threads are never counted.
struct ShowTimes {
    double wallMs = 0;
    double ownMs = 0;
};

ShowTimes Show(const ScreenSample& sample) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    engine::DriverTime::TakeMs();
    ScreenSampleContext context = Client().Context();
    IMenuView& screen = sample.show(context);
    QaClient::Frame();
    engine::Display::DrawOffscreen();
    const double driverMs = engine::DriverTime::TakeMs();
    const ShowTimes times{
        .wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        .ownMs = ThreadCpuMs() - cpuStart - driverMs,
    };
    if (!screen.IsOpen()) {
        throw std::runtime_error(fmt::format("{} did not open", sample.name));
    }
    screen.Close();
    if (sample.leave) {
        sample.leave(context);
    }
    return times;
}

/// The time to show a screen in its sample state: `first_ms` the first time, when it is made from its template (a
/// screen that the registry keeps for the run, as the main screens of the shell, is made once and builds its content
/// anew as it shows), and
/// `again_ms` when it is shown again after it closed, both our own CPU time as in `StoreScroll`; `first_wall_ms` and
/// `again_wall_ms` are the same on the clock, with the driver's work and the wait for the rasteriser, and the time
/// column is the two together. The screen's sample comes from the registry of `grix-qa screens`. With `ownedUnits`,
/// the player owns that many units (the developers' cheat, which copies the content's) while the screen is timed.
/// A screen that the game shows only with what brings it is timed with that: the battle's HUD shows as its battle
/// starts, so both figures of `MenuOpen/GameHud` are a battle's start up to the player's first turn (its scene, pools
/// of views and effects, the hero's avatar, the frames of the level's start), of which the HUD's own show is a small
/// part.
void MenuOpen(benchmark::State& state, const char* screen, int ownedUnits = 0,
              BenchBackEnd backEnd = BenchBackEnd::Offline) {
    const ConsoleSilence silence;
    clientBackEnd = backEnd;
    MenuSystems& menus = Client().Menus();
    const ScreenSample* sample = ScreenSamples::Find(screen);
    if (sample == nullptr) {
        state.SkipWithError(fmt::format("{} has no screen sample", screen).c_str());
        return;
    }
    Globals& root = Client().Root();
    if (ownedUnits > 0) {
        root.settings->SetCheatMode(true);
        // The benchmark stands for a developer's build, whatever the package's own settings say.
        BuildSettings developerBuild = *root.buildSettings();
        developerBuild.buildType = BuildType::Dev;
        if (UnitCopiesCheat::OwnPlayerUnits(*root.gameConfig, *root.userProgression, developerBuild, ownedUnits) <
            ownedUnits) {
            state.SkipWithError(fmt::format("the cheat did not give the player {} units", ownedUnits).c_str());
            return;
        }
    }
    double first = 0;
    double again = 0;
    double firstWall = 0;
    double againWall = 0;
    // What stands behind the screen in the game (the map behind the play area) is there before the player asks for
    // the screen, and stays for every show.
    if (sample->setUpBehind) {
        ScreenSampleContext context = Client().Context();
        sample->setUpBehind(context);
    }
    // A sample makes its player's state at its first show (creatures summoned through the back end's cheats, won
    // places, a hero's level), which is not the screen's work: an untimed show makes it, and every timed first show
    // after it still makes the screen from its template.
    Show(*sample);
    QaClient::StepSeconds(kCloseSeconds);
    engine::DriverTime::SetMeasuring(true);
    for (auto _ : state) {
        // Every closed menu that the registry lets go under memory pressure is destroyed, so that the next show
        // makes its screen from the template. The shell and the main screens that it holds stay for the run, as in
        // the game: other screens keep pointers to them.
        for (IMenu* menu : std::vector<IMenu*>(menus.CreatedMenus())) {
            if (menu->GetSceneNode() != nullptr && !menu->IsOpen() && menus.ShouldReleaseMenu(*menu)) {
                menu->Release();
            }
        }
        QaClient::StepSeconds(kCloseSeconds);
        const ShowTimes firstTime = Show(*sample);
        QaClient::StepSeconds(kCloseSeconds);
        const ShowTimes againTime = Show(*sample);
        QaClient::StepSeconds(kCloseSeconds);
        first += firstTime.ownMs;
        again += againTime.ownMs;
        firstWall += firstTime.wallMs;
        againWall += againTime.wallMs;
        state.SetIterationTime((firstTime.wallMs + againTime.wallMs) / 1000);
    }
    engine::DriverTime::SetMeasuring(false);
    if (sample->takeDownBehind) {
        sample->takeDownBehind();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first / iterations;
    state.counters["again_ms"] = again / iterations;
    state.counters["first_wall_ms"] = firstWall / iterations;
    state.counters["again_wall_ms"] = againWall / iterations;
    if (ownedUnits > 0) {
        UnitCopiesCheat::RemoveCopies(*root.gameConfig, *root.userProgression);
    }
}

}  // namespace

void RegisterMenuOpenBenchmarks() {
    for (const MenuOpenBenchmark* each : ScreenSamples::Benchmarks()) {
        const MenuOpenBenchmark timed = *each;
        benchmark::RegisterBenchmark(fmt::format("MenuOpen/{}", timed.screen).c_str(),
                                     [timed](benchmark::State& state) {
                                         MenuOpen(state, timed.screen.c_str(), timed.ownedUnits,
                                                  timed.ownBackEnd ? BenchBackEnd::Local : BenchBackEnd::Offline);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
}

}  // namespace grix
