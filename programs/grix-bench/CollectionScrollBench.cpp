#include <benchmark/benchmark.h>

#include "BenchClient.h"
#include "FrameTimes.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/units/logic/UnitCopiesCheat.h"
#include "features/units/screens/CollectionMenu.h"
#include "progression/Globals.h"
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

    TimeScrollFrames(state, list, kScrollFrames);
    state.counters["cards"] = static_cast<double>(menu.GetVisibleUnitCards().size());

    menu.Close();
    QaClient::StepSeconds(kSettleSeconds);
    UnitCopiesCheat::RemoveCopies(*root.gameConfig, *root.userProgression);
}
BENCHMARK(CollectionScroll)->Unit(benchmark::kMillisecond)->Iterations(1200)->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
