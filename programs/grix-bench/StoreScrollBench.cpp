#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

#include "BenchClient.h"
#include "engine/render/Display.h"
#include "engine/render/gl/DriverTime.h"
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

    std::vector<double> ownMs;
    std::vector<double> totalMs;
    int frame = 0;
    engine::DriverTime::SetMeasuring(true);
    for ([[maybe_unused]] auto round : state) {
        const float phase = static_cast<float>(frame++ % kScrollFrames) / kScrollFrames;
        const float along = (1 + std::cos(phase * 2 * std::numbers::pi_v<float>)) / 2;
        const double begin = ThreadCpuMs();
        list->SetVerticalPosition(along);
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
    state.SetLabel("median_ms and p99_ms are ours, the driver's calls on this thread left out");

    store.Close();
    QaClient::StepSeconds(kSettleSeconds);
}
BENCHMARK(StoreScroll)->Unit(benchmark::kMillisecond)->Iterations(1200)->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
