#pragma once

#include <vector>

#include <benchmark/benchmark.h>

namespace grix {

namespace engine {
class ScrollView;
}  // namespace engine

/// The CPU time that the calling thread has used so far, in ms.
double ThreadCpuMs();

/// The frame times of a benchmark that draws: CPU time per frame on the main thread, in ms, split into our own and
/// the time spent inside the GL driver's calls (with the software renderer, its vertex and triangle set-up on this
/// thread), and the most draw calls of any frame. The software rasteriser's own threads are never counted. One lives
/// for the measured loop: the driver's time is measured from its making to its end.
class FrameTimes {
public:
    FrameTimes();
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    void BeginFrame();
    /// After the frame was drawn.
    void EndFrame();

    /// `median_ms` and `p99_ms` (ours), `driver_median_ms`, `total_median_ms`, `total_p99_ms` and `drawCalls`.
    void Report(benchmark::State& state) const;

private:
    double frameStart = 0;
    std::vector<double> ownMs;
    std::vector<double> driverMs;
    std::vector<double> totalMs;
    int drawCalls = 0;
};

/// Times a list while it scrolls: each round of the benchmark is one frame of the running client, drawn, with the list
/// moved along from its top to its end and back over `scrollFrames` frames. Reports the counters of `FrameTimes` and
/// says in the label which times are ours.
void TimeScrollFrames(benchmark::State& state, engine::ScrollView& list, int scrollFrames);

}  // namespace grix
