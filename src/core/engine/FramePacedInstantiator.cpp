#include "core/engine/FramePacedInstantiator.h"

#include <algorithm>
#include <stdexcept>

#include "base/Rounding.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"

namespace grix {
namespace {

int FrameBudgetMilliseconds(PacedInstantiatingMode mode) {
    constexpr int kLongestBudget = 33;
    if (mode == PacedInstantiatingMode::OnePerFrame) {
        return 0;
    }
    return std::min(kLongestBudget, TruncateToInt(engine::Time::UnscaledDelta() * 1000));
}

Routine InstantiateOverFrames(std::vector<InstantiateData> items, PacedInstantiatingMode mode) {
    TimeSpan frameStart = engine::DeviceClock::Monotonic();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 &&
            (engine::DeviceClock::Monotonic() - frameStart).TotalMilliseconds() >= FrameBudgetMilliseconds(mode)) {
            co_await Wait::NextFrame();
            frameStart = engine::DeviceClock::Monotonic();
        }
        CallIfSet(items[i].onInstantiated, RenderUtil::InstantiateBlueprint(items[i].blueprint, items[i].parent));
    }
}

}  // namespace

void FramePacedInstantiate::PacedInstantiate(Component& runner, std::vector<InstantiateData> objectsToInstantiate,
                                             PacedInstantiatingMode mode) {
    if (!IsDefined(mode)) {
        throw std::out_of_range("mode");
    }
    runner.StartRoutine(InstantiateOverFrames(std::move(objectsToInstantiate), mode));
}

void FramePacedInstantiator::TryInstantiate(Component& runner) {
    if (!thingsToInstatiate.empty()) {
        FramePacedInstantiate::PacedInstantiate(runner, std::exchange(thingsToInstatiate, {}), mode);
    }
}

}  // namespace grix
