#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

#include "BenchClient.h"
#include "app/Globals.h"
#include "engine/render/Display.h"
#include "engine/render/gl/DriverTime.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/units/logic/UnitCopiesCheat.h"
#include "features/units/screens/CollectionMenu.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

constexpr int kOwnedUnits = 200;
// A scroll from the top of the list to its end and back takes this many frames.
constexpr int kScrollFrames = 600;
constexpr float kSettleSeconds = 1;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

/// A frame of the collection at 540x960, opened from the shell, with 200 owned units (the developers' cheat) in the
/// long list by power, while the list scrolls from its top to its end and back. The counters are CPU time per frame
/// on the main thread, in ms, as in `WorldMapFrame`: `median_ms` and `p99_ms` are our own, without the GL driver's
/// calls; `total_median_ms` counts both. `cards` is the number of cards of the list.
void CollectionScroll(benchmark::State& state) {
    const ConsoleSilence silence;
    QaClient& client = BenchClient();
    Globals& root = client.Root();
    root.settings->SetCheatMode(true);
    // The benchmark stands for a developer's build, whatever the package's own settings say.
    BuildSettings developerBuild = *root.buildSettings();
    developerBuild.buildType = BuildType::Dev;
    if (UnitCopiesCheat::OwnPlayerUnits(*root.gameConfig, *root.userProgression, developerBuild, kOwnedUnits) <
        kOwnedUnits) {
        state.SkipWithError("The cheat did not give the player 200 units");
        return;
    }
    const ScreenSample* sample = ScreenSamples::Find("CollectionMenu");
    if (sample == nullptr) {
        state.SkipWithError("The collection has no screen sample");
        return;
    }
    ScreenSampleContext context = client.Context();
    auto& menu = dynamic_cast<CollectionMenu&>(sample->show(context));
    QaClient::StepSeconds(kSettleSeconds);
    engine::ScrollView& list = *menu.GetMainScrollView();

    std::vector<double> ownMs;
    std::vector<double> totalMs;
    int frame = 0;
    engine::DriverTime::SetMeasuring(true);
    for ([[maybe_unused]] auto round : state) {
        const float phase = static_cast<float>(frame++ % kScrollFrames) / kScrollFrames;
        const float along = (1 + std::cos(phase * 2 * std::numbers::pi_v<float>)) / 2;
        const double begin = ThreadCpuMs();
        list.SetVerticalPosition(along);
        QaClient::Frame();
        engine::Display::DrawOffscreen();
        const double total = ThreadCpuMs() - begin;
        const double driver = engine::DriverTime::TakeMs();
        totalMs.push_back(total);
        ownMs.push_back(total - driver);
    }
    engine::DriverTime::SetMeasuring(false);
    state.counters["median_ms"] = Percentile(ownMs, 0.5);
    state.counters["p99_ms"] = Percentile(ownMs, 0.99);
    state.counters["total_median_ms"] = Percentile(totalMs, 0.5);
    state.counters["total_p99_ms"] = Percentile(totalMs, 0.99);
    state.counters["cards"] = static_cast<double>(menu.GetVisibleUnitCards().size());
    state.SetLabel("median_ms and p99_ms are ours, the driver's calls on this thread left out");

    menu.Close();
    QaClient::StepSeconds(kSettleSeconds);
    UnitCopiesCheat::RemoveCopies(*root.gameConfig, *root.userProgression);
}
BENCHMARK(CollectionScroll)->Unit(benchmark::kMillisecond)->Iterations(1200)->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
