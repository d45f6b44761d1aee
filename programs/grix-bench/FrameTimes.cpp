/*
 * Splits the CPU time of each drawn frame into the GL driver's share and the rest, and turns the
 * samples into benchmark counters. Each `EndFrame` closes the span that the last `BeginFrame`
 * opened, on the same thread, and `Report` summarises what has gathered by then.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

#include "engine/render/Display.h"
#include "engine/render/gl/DriverTime.h"
#include "engine/ui/controls/ScrollView.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
// This clock stands still while the thread sleeps or waits, so only differences between two
// readings on one thread mean anything.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

namespace {

// Sorts its own copy, so the caller's samples keep their frame order.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        // Without this, `size() - 1` would wrap round on an empty list.
        return 0;
    }
    std::ranges::sort(values);
    // Rounds to the nearest rank without interpolating: of 4 values, share 0.5 gives 0.5 * 3 + 0.5
    // = 2, the third smallest.
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

FrameTimes::FrameTimes() {
    engine::DriverTime::SetMeasuring(true);
}

FrameTimes::~FrameTimes() {
    engine::DriverTime::SetMeasuring(false);
}

void FrameTimes::BeginFrame() {
    frameStart = ThreadCpuMs();
}

void FrameTimes::EndFrame() {
    const double total = ThreadCpuMs() - frameStart;
    const double driver = engine::DriverTime::TakeMs();
    totalMs.push_back(total);
    driverMs.push_back(driver);
    ownMs.push_back(total - driver);
    drawCalls = std::max(drawCalls, engine::Display::LastFrame().drawCalls);
}

// Each series is sorted by itself, so the own and driver medians need not add up to the total's.
void FrameTimes::Report(benchmark::State& state) const {
    state.counters["median_ms"] = Percentile(ownMs, 0.5);
    state.counters["p99_ms"] = Percentile(ownMs, 0.99);
    state.counters["driver_median_ms"] = Percentile(driverMs, 0.5);
    state.counters["total_median_ms"] = Percentile(totalMs, 0.5);
    state.counters["total_p99_ms"] = Percentile(totalMs, 0.99);
    state.counters["drawCalls"] = drawCalls;
}

void TimeScrollFrames(benchmark::State& state, engine::ScrollView& list, int scrollFrames) {
    FrameTimes times;
    int frame = 0;
    for ([[maybe_unused]] auto round : state) {
        // `scrollFrames` must not be zero. With 4, `along` runs 1, 0.5, 0, 0.5 and then repeats.
        const float phase = static_cast<float>(frame++ % scrollFrames) / static_cast<float>(scrollFrames);
        const float along = (1 + std::cos(phase * 2 * std::numbers::pi_v<float>)) / 2;
        times.BeginFrame();
        list.SetVerticalPosition(along);
        QaClient::Frame();
        engine::Display::DrawOffscreen();
        times.EndFrame();
    }
    times.Report(state);
    state.SetLabel("median_ms and p99_ms are ours, the driver's calls on this thread left out");
}

}  // namespace grix
