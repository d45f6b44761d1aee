#pragma once

#include <functional>

#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace grix {

/// Waits of a routine on one timeline since the scene's load, so that consecutive waits add up rather than each
/// counting from its own start. After the first condition wait, every later wait counts from the moment it begins.
class WaitForSecondsCumulative {
public:
    float waitFor = 0;
    bool resetOnNextWait = false;

    void Reset() { waitFor = engine::Time::SinceSceneLoad(); }

    /// Until `seconds` after the previous target, or after now once a condition has been waited for.
    engine::Wait Seconds(float seconds) {
        waitFor = seconds + (resetOnNextWait ? engine::Time::SinceSceneLoad() : waitFor);
        return engine::Wait::Until([this] { return engine::Time::SinceSceneLoad() >= waitFor; });
    }

    engine::Wait Condition(std::function<bool()> condition) {
        resetOnNextWait = true;
        return engine::Wait::Until(std::move(condition));
    }
};

}  // namespace grix
