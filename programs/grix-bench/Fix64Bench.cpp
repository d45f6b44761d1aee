#include <benchmark/benchmark.h>

#include "core/math/Fix64AnimationCurve.h"

namespace grix {
namespace {

/// Every moving unit and attack does this on every tick.
void Fix64Curve(benchmark::State& state) {
    const auto curve = Fix64AnimationCurve::EaseInOut(0, 0, Fix64(0.7), 3);
    Fix64 time;
    for ([[maybe_unused]] auto round : state) {
        time = (time + Fix64Constants::fixedDeltaTime) % curve.Duration();
        benchmark::DoNotOptimize(curve.Evaluate(time));
    }
}
BENCHMARK(Fix64Curve);

}  // namespace
}  // namespace grix
