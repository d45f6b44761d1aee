#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix::engine {

/// One started routine with the routines it is awaiting, and what the innermost of them waits for. Internal to the
/// scene code.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    /// The places in a frame where waits end.
    enum class Moment { FixedStep, Frame, EndOfFrame };

    static RoutineHandle Start(Component& owner, Routine routine, std::string_view name, bool isScheduledCall);
    static void ResumeDue(Moment moment);

    void Stop();
    /// Called by a routine that is about to suspend.
    void ContinueWith(Routine::Handle next);

    Ref<Component> owner;
    std::string name;
    bool isScheduledCall = false;
    std::atomic<bool> isOver = false;
    Wait wait = Wait::NextFrame();
    std::vector<std::weak_ptr<RoutineState>> waiters;

private:
    bool IsDue(Moment moment);
    void Resume();
    void RunSteps();
    void AfterSteps(bool backFromWorker);
    void Finish();
    void Report(const std::exception& exception) const;

    Routine root;
    Routine::Handle current;
    bool isExecuting = false;
    bool continuesAtOnce = false;
    std::int64_t wakeFrame = 0;
    double wakeTime = 0;
};

}  // namespace grix::engine
