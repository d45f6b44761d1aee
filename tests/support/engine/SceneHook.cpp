#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "support/TestHook.h"

namespace grix {
namespace {

// Every test starts with an empty scene at time zero. Assets of the package stay loaded from test to test.
void ClearScene() {
    engine::FrameLoop::Reset();
    if (engine::Assets::IsAltered()) {
        engine::Assets::Reset();
    }
}

const TestHook emptyScene({.after = ClearScene, .order = 10});

}  // namespace
}  // namespace grix
