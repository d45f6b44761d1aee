/*
 * Both waits wrap a test in an engine wait for routines to await, and KeepWaiting offers the same
 * test to code that polls.
 */
#include "ui/widgets/utils/WaitInstructions.h"

#include "engine/scene/Time.h"
#include "ui/widgets/animation/FastForwardController.h"

namespace grix {

WaitForCondition::WaitForCondition(std::function<bool()> test)
    : condition(std::move(test)), wait(engine::Wait::Until(condition)) {}

WaitForSecondsSkippable::WaitForSecondsSkippable(float time, FastForwardController& fastForwardController)
    : WaitForSecondsSkippable(time, [controller = &fastForwardController] { return controller->IsFastForwarding(); }) {}

// Time is tested first, so `skip` is not asked once the time is up.
WaitForSecondsSkippable::WaitForSecondsSkippable(float time, std::function<bool()> skip)
    : WaitForSecondsSkippable([time, skip = std::move(skip)](float elapsed) { return elapsed >= time || skip(); }) {}

// The engine's wait captures copies of the start and the test, not `this`, so it doesn't depend on
// this object's address.
WaitForSecondsSkippable::WaitForSecondsSkippable(std::function<bool(float elapsed)> test)
    : startTime(engine::Time::SinceSceneLoad()),
      skipCondition(std::move(test)),
      wait(engine::Wait::Until([start = startTime, condition = skipCondition] {
          return condition(engine::Time::SinceSceneLoad() - start);
      })) {}

bool WaitForSecondsSkippable::KeepWaiting() const {
    return !skipCondition(engine::Time::SinceSceneLoad() - startTime);
}

}  // namespace grix
