#pragma once

#include <functional>

#include "engine/scene/Routine.h"

namespace grix {

class FastForwardController;

/// A routine's wait that ends once the condition holds; it is asked at once and then every frame.
///
///     co_await WaitForCondition([this] { return chest->HasOpened(); });
class WaitForCondition {
public:
    explicit WaitForCondition(std::function<bool()> condition);

    bool KeepWaiting() const { return !condition(); }

    bool await_ready() const { return wait.await_ready(); }
    void await_suspend(engine::Routine::Handle waiting) { wait.await_suspend(waiting); }
    void await_resume() const {}

private:
    std::function<bool()> condition;
    engine::Wait wait;
};

/// A wait of scaled scene time that a tap can cut short.
///
///     co_await WaitForSecondsSkippable(1.5f, fastForwardController);
class WaitForSecondsSkippable {
public:
    /// Skipped while the controller fast-forwards.
    WaitForSecondsSkippable(float time, FastForwardController& fastForwardController);
    /// Over when `time` has passed, or before that once `skipCondition` holds.
    WaitForSecondsSkippable(float time, std::function<bool()> skipCondition);
    /// Over once the test of the seconds passed holds.
    explicit WaitForSecondsSkippable(std::function<bool(float elapsed)> skipCondition);

    bool KeepWaiting() const;

    bool await_ready() const { return wait.await_ready(); }
    void await_suspend(engine::Routine::Handle waiting) { wait.await_suspend(waiting); }
    void await_resume() const {}

private:
    float startTime;
    std::function<bool(float elapsed)> skipCondition;
    engine::Wait wait;
};

}  // namespace grix
