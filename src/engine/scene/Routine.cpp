/*
 * Runs coroutines step by step on behalf of components. RoutineState::Start lists a routine and
 * runs it to its first wait; ResumeDue then picks up the ones whose wait has ended at a given
 * moment of the frame. Awaiting a Wait leaves it in the shared state, awaiting a child routine
 * only names the handle to resume next, and RunSteps acts on both. AfterSteps then finishes,
 * stops, hands over to a worker or schedules the wake-up. isExecuting marks steps in progress,
 * during which Stop may only set isOver, as a running coroutine cannot be destroyed.
 */
#include "engine/scene/Routine.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Component.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Jobs.h"
#include "engine/scene/LiveRoutines.h"
#include "engine/scene/Node.h"
#include "engine/scene/RoutineState.h"

namespace grix::engine {
namespace {

// In order of starting. Never destroyed: a routine's locals may refer to things that are gone at exit.
std::vector<std::shared_ptr<RoutineState>>& StartedRoutines() {
    static auto* const routines = std::make_unique<std::vector<std::shared_ptr<RoutineState>>>().release();
    return *routines;
}

}  // namespace

// Routines that are over stay listed until the end-of-frame pass erases them, so the list's size
// alone would count too many.
int LiveRoutineCount() {
    return static_cast<int>(
        std::ranges::count_if(StartedRoutines(), [](const auto& routine) { return !routine->isOver.load(); }));
}

// Gives "node/routine" for each, with "(gone)" for a destroyed owner and "(unnamed)" for an empty
// name.
std::vector<std::string> LiveRoutineNames() {
    std::vector<std::string> names;
    for (const auto& routine : StartedRoutines()) {
        if (!routine->isOver.load()) {
            const Component* owner = routine->owner.Get();
            names.push_back(fmt::format("{}/{}", owner != nullptr ? owner->GetNode().Name() : "(gone)",
                                        routine->name.empty() ? "(unnamed)" : routine->name));
        }
    }
    return names;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // The new handle is in place before `previous` destroys the old coroutine at the end of the
    // scope, so destructors of its locals that get back here do not meet a handle under
    // destruction. Moving a routine onto itself keeps it.
    const Routine previous(std::exchange(handle, std::exchange(other.handle, {})));
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

// The child shares its parent's state, so its waits hold up the whole chain. Nothing is resumed
// here: RunSteps does so once the parent has suspended.
void Routine::await_suspend(Handle parent) const {
    handle.promise().parent = parent;
    handle.promise().state = parent.promise().state;
    parent.promise().state->ContinueWith(handle);
}

void Routine::await_resume() const {
    // The failure lies in the child's promise, so it must be read while the child's frame still
    // exists. An empty routine has no promise and passes straight through.
    if (handle && handle.promise().failure) {
        std::rethrow_exception(handle.promise().failure);
    }
}

void Routine::ResumeParent::await_suspend(Handle finished) const noexcept {
    // The root has no parent; its loop ends here and AfterSteps sees it as done.
    if (finished.promise().parent) {
        finished.promise().state->ContinueWith(finished.promise().parent);
    }
}

Wait Wait::NextFrame() {
    return Frames(1);
}

Wait Wait::Frames(int count) {
    return Wait(Kind::Frames, count);
}

Wait Wait::EndOfFrame() {
    return Wait(Kind::EndOfFrame);
}

Wait Wait::FixedStep() {
    return Wait(Kind::FixedStep);
}

Wait Wait::Seconds(float seconds) {
    return Wait(Kind::Seconds, seconds);
}

Wait Wait::RealSeconds(float seconds) {
    return Wait(Kind::RealSeconds, seconds);
}

Wait Wait::Until(std::function<bool()> condition) {
    Wait wait(Kind::Condition);
    wait.condition = std::move(condition);
    return wait;
}

Wait Wait::While(std::function<bool()> condition) {
    return Until([holds = std::move(condition)] { return !holds(); });
}

Wait Wait::WorkerThread() {
    return Wait(Kind::WorkerThread);
}

Wait Wait::MainThread() {
    return Wait(Kind::MainThread);
}

void Wait::await_suspend(Routine::Handle waiting) {
    // The awaited Wait is moved out of the coroutine's frame into the state. The wake-up time is
    // worked out later, in AfterSteps.
    waiting.promise().state->wait = std::move(*this);
}

bool RoutineHandle::IsRunning() const {
    const auto routine = state.lock();
    return routine != nullptr && !routine->isOver;
}

void RoutineHandle::Stop() const {
    if (const auto routine = state.lock()) {
        routine->Stop();
    }
}

void RoutineHandle::await_suspend(Routine::Handle waiting) const {
    // A routine that ends resumes its waiters itself; the condition notices one that was stopped.
    RoutineState& waiter = *waiting.promise().state;
    // The condition captures a copy of the handle, which is weak, so waiting does not keep the
    // awaited routine alive.
    waiter.wait = Wait::Until([awaited = *this] { return !awaited.IsRunning(); });
    // The lock succeeds because await_ready has just found the routine running; otherwise there is
    // no suspension.
    state.lock()->waiters.push_back(waiter.weak_from_this());
}

ScopedRoutine& ScopedRoutine::operator=(RoutineHandle routine) {
    // The new handle is stored first, so whatever the old routine's destruction sets off already
    // sees the new one.
    std::exchange(handle, std::move(routine)).Stop();
    return *this;
}

RoutineHandle RoutineState::Start(Component& owner, Routine routine, std::string_view name, bool isScheduledCall) {
    if (!routine) {
        return {};
    }
    const auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    state->name = name;
    state->isScheduledCall = isScheduledCall;
    state->root = std::move(routine);
    state->current = state->root.handle;
    // A plain pointer, because the state owns the coroutine through `root` and a shared one would
    // keep both alive for good.
    state->current.promise().state = state.get();

    std::erase_if(owner.ownRoutines, [](const auto& earlier) { return earlier.expired(); });
    owner.ownRoutines.push_back(state);
    // Listed before its first steps run, so it comes ahead of routines that those steps start.
    StartedRoutines().push_back(state);
    state->Resume();
    return RoutineHandle(state);
}

void RoutineState::ResumeDue(Moment moment) {
    auto& routines = StartedRoutines();
    // Routines started during this pass are appended past `count` and left for a later one. Going
    // by index, with a shared copy of the entry, withstands a reallocation of the list.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineState> routine = routines[i];
        if (routine->IsDue(moment)) {
            routine->Resume();
        }
    }
    if (moment == Moment::EndOfFrame) {
        std::erase_if(routines, [](const auto& routine) { return routine->isOver.load(); });
    }
}

void RoutineState::Stop() {
    isOver = true;
    // While steps or a condition run, the flag is all that is set, and whoever clears isExecuting
    // calls Stop again. Otherwise the wait is replaced to release what its condition captured, and
    // dropping the root destroys its frame along with the awaited routines it holds.
    if (!isExecuting) {
        wait = Wait::NextFrame();
        root = {};
    }
}

void RoutineState::ContinueWith(Routine::Handle next) {
    current = next;
    continuesAtOnce = true;
}

bool RoutineState::IsDue(Moment moment) {
    if (isOver || isExecuting) {
        return false;
    }
    if (wait.kind == Wait::Kind::FixedStep) {
        return moment == Moment::FixedStep;
    }
    if (wait.kind == Wait::Kind::EndOfFrame) {
        return moment == Moment::EndOfFrame;
    }
    // Every wait that is left ends in the Frame moment, and not before wakeFrame, so even
    // Seconds(0) lasts until the next frame.
    if (moment != Moment::Frame || frameClock.frameCount < wakeFrame) {
        return false;
    }

    switch (wait.kind) {
        case Wait::Kind::Seconds:
            return FrameClock::HasReached(frameClock.scaledTime, wakeTime);
        case Wait::Kind::RealSeconds:
            return FrameClock::HasReached(frameClock.unscaledTime, wakeTime);
        case Wait::Kind::Condition:
            break;
        default:
            return true;
    }

    // The condition may stop its own routine, or throw.
    bool holds = false;
    // Makes a Stop from inside the condition set only the flag; replacing `wait` now would destroy
    // the function being called.
    isExecuting = true;
    try {
        holds = wait.condition();
    } catch (const std::exception& exception) {
        Report(exception);
        isOver = true;
    }
    isExecuting = false;
    if (isOver) {
        Stop();
    }
    return holds && !isOver;
}

void RoutineState::Resume() {
    isExecuting = true;
    RunSteps();
    AfterSteps(false);
}

// Child routines are entered and left from this loop, so a long chain of them does not grow the stack.
void RoutineState::RunSteps() {
    do {
        // Cleared before each resume: entering or leaving a child sets it again, while a Wait
        // leaves it false and ends the loop.
        continuesAtOnce = false;
        current.resume();
    } while (continuesAtOnce && !isOver);
}

void RoutineState::AfterSteps(bool backFromWorker) {
    isExecuting = false;
    // Checked before isOver, so a routine that was stopped during its last step still reports its
    // failure and resumes its waiters.
    if (root.handle.done()) {
        Finish();
        return;
    }
    if (isOver) {
        Stop();
        return;
    }

    if (wait.kind == Wait::Kind::WorkerThread) {
        // Still counts as executing while on the worker, so ResumeDue passes over it and Stop does
        // not destroy the frame under it.
        isExecuting = true;
        Jobs::Run([this] { RunSteps(); }, [self = shared_from_this()] { self->AfterSteps(true); });
    } else if (wait.kind == Wait::Kind::MainThread && backFromWorker) {
        Resume();
    } else {
        // At frame 120, Frames(3) gives wakeFrame 123, and Frames(0) is raised to 1 and gives 121.
        // Seconds(0.5) at scaled time 10 gives wakeTime 10.5 and wakeFrame 121. MainThread without
        // a worker before it also lands here and takes one frame.
        const int frames = wait.kind == Wait::Kind::Frames ? std::max(static_cast<int>(wait.amount), 1) : 1;
        const bool isReal = wait.kind == Wait::Kind::RealSeconds;
        wakeFrame = frameClock.frameCount + frames;
        wakeTime = (isReal ? frameClock.unscaledTime : frameClock.scaledTime) + wait.amount;
    }
}

void RoutineState::Finish() {
    try {
        // Rethrows what escaped the root, and has to come before Stop, which destroys the promise
        // holding it.
        root.await_resume();
    } catch (const std::exception& exception) {
        Report(exception);
    }
    Stop();

    // Waiters go on at once instead of at their next condition check. The list is emptied first,
    // so resumed routines cannot disturb the loop.
    for (const auto& weakWaiter : std::exchange(waiters, {})) {
        const auto waiter = weakWaiter.lock();
        if (waiter != nullptr && !waiter->isOver && !waiter->isExecuting) {
            waiter->Resume();
        }
    }
}

void RoutineState::Report(const std::exception& exception) const {
    EngineLog::Exception(
        exception,
        owner ? fmt::format("a routine of {} on {}", owner->TypeName(), owner->GetNode().Path()) : "a routine");
}

}  // namespace grix::engine
