#include <benchmark/benchmark.h>

#include "BenchClient.h"
#include "FrameTimes.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/store/screens/StoreMenu.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {
namespace {

// A scroll from the top of the tab to its end and back takes this many frames.
constexpr int kScrollFrames = 600;
constexpr float kSettleSeconds = 1;

/// The scroll view of the tab that shows.
engine::ScrollView* ShownTab(const StoreMenu& store) {
    for (const auto& [id, tab] : store.GetTabVisuals()) {
        if (tab.scrollRect && tab.scrollRect->GetNode().IsActiveInHierarchy()) {
            return tab.scrollRect.Get();
        }
    }
    return nullptr;
}

/// A frame of the store's chests at 540x960, opened from the shell with every sample product, while the tab scrolls
/// from its top to its end and back. The counters are CPU time per frame on the main thread, in ms, as in
/// `CollectionScroll`: `median_ms` and `p99_ms` are our own, without the GL driver's calls; `total_median_ms` counts
/// both.
void StoreScroll(benchmark::State& state) {
    const ConsoleSilence silence;
    QaClient& client = BenchClient();
    const ScreenSample* sample = ScreenSamples::Find("StoreMenu2.Chests");
    if (sample == nullptr) {
        state.SkipWithError("The store has no screen sample of its chests");
        return;
    }
    ScreenSampleContext context = client.Context();
    auto& store = dynamic_cast<StoreMenu&>(sample->show(context));
    QaClient::StepSeconds(kSettleSeconds);
    engine::ScrollView* list = ShownTab(store);
    if (list == nullptr) {
        state.SkipWithError("The store shows no tab");
        return;
    }

    TimeScrollFrames(state, *list, kScrollFrames);

    store.Close();
    QaClient::StepSeconds(kSettleSeconds);
}
BENCHMARK(StoreScroll)->Unit(benchmark::kMillisecond)->Iterations(1200)->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
