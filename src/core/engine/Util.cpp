/*
 * Helpers for delayed calls, the time scale with its shader counterpart, and quitting.
 */
#include "core/engine/Util.h"

#include <cstdio>
#include <cstdlib>

#include "engine/render/materials/ShaderGlobals.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace grix::Util {

// The parameters are taken by value so that they live in the routine while it waits.
Routine RunAfter(float time, std::function<void()> function) {
    co_await Wait::Seconds(time);
    function();
}

Routine RunAfterCondition(std::function<bool()> condition, std::function<void()> function) {
    co_await Wait::Until(std::move(condition));
    function();
}

void SetTimeScale(float timeScale, bool updateShaders) {
    engine::Time::SetScale(timeScale);
    if (!updateShaders) {
        SetShaderTimeScale();
    }
}

// A scale of 0.5 gives shaders 2. At a scale of zero they keep the last value, which avoids a
// division by zero.
void SetShaderTimeScale() {
    static const engine::PropertyId globalTimeMultiplierID("_GlobalTimeMultiplier");
    if (engine::Time::Scale() > 0) {
        engine::ShaderGlobals::Values().SetFloat(globalTimeMultiplierID, 1 / engine::Time::Scale());
    }
}

void QuitApplication(bool androidUseApplicationQuit) {
    // Set before the event is raised, so that its listeners already see it.
    QuitUtil::isQuitting = true;
    onQuit(!androidUseApplicationQuit);
    if (androidUseApplicationQuit) {
        engine::Application::Quit();
        return;
    }
    // Without static destructors: this is the middle of a frame, and other threads are still at work.
    std::fflush(nullptr);
    // _Exit is not bound to write out buffered streams, hence the flush before it.
    std::_Exit(0);
}

}  // namespace grix::Util
