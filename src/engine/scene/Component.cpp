/*
 * Handles a component's enabled flag and its timed work, and leaves hooks and destruction to
 * Lifecycle. Routines and scheduled calls are both coroutines begun through RoutineState::Start
 * and found again in ownRoutines, where a flag tells them apart: StopAllRoutines leaves scheduled
 * calls running, and CancelScheduled leaves routines.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/EngineLog.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"
#include "engine/scene/RoutineState.h"
#include "engine/scene/SubtreeVersion.h"

namespace grix::engine {
namespace {

// The action is taken by value because the coroutine frame must own it: Schedule has returned long
// before the wait ends.
Routine CallAfter(float delay, std::function<void()> action) {
    co_await Wait::Seconds(delay);
    action();
}

Routine CallRepeatedly(float delay, float interval, std::function<void()> action) {
    co_await Wait::Seconds(delay);
    while (true) {
        // Guarded in each round, so an action that throws a std::exception is logged and called
        // again after the interval; otherwise the exception would leave the loop. With delay 2 and
        // interval 5 the calls come at about 2, 7 and 12 seconds.
        EngineLog::Guarded("a repeating call", action);
        co_await Wait::Seconds(interval);
    }
}

/// The routines, or the scheduled calls, that are not over; all of them for an empty name.
std::vector<std::shared_ptr<RoutineState>> SelectRoutines(const std::vector<std::weak_ptr<RoutineState>>& routines,
                                                          bool scheduledCalls, std::string_view name) {
    // The result is a separate list of owning pointers, so callers can stop routines while looping
    // over it, whatever that does to ownRoutines.
    std::vector<std::shared_ptr<RoutineState>> selected;
    for (const auto& weakRoutine : routines) {
        auto routine = weakRoutine.lock();
        if (routine != nullptr && !routine->isOver && routine->isScheduledCall == scheduledCalls &&
            (name.empty() || routine->name == name)) {
            selected.push_back(std::move(routine));
        }
    }
    return selected;
}

}  // namespace

Component::~Component() = default;

void Component::Describe(Archive& /*archive*/) {}

const std::string& Component::Name() const {
    return ownerNode->Name();
}

// Before the create hook has run, the flag is stored without telling Lifecycle. A subclass
// constructor may call this too: ownerNode is still null there, and the layout step is skipped.
void Component::SetEnabled(bool enabled) {
    if (enabled != ownEnabled) {
        ownEnabled = enabled;
        if (createHookRan) {
            Lifecycle::Sync(*this);
        }
        // Below an inactive node no hook hears of it.
        if (ownerNode != nullptr && !ownerNode->IsActiveInHierarchy()) {
            TouchLayout(*ownerNode);
        }
    }
}

void Component::DestroyComponent(float delay) {
    Lifecycle::DestroyLater(*this, delay);
}

void Component::DestroyComponentNow() {
    Lifecycle::DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view routineName) {
    if (!ownerNode->IsActiveInHierarchy() || IsDestroyed()) {
        EngineLog::Error(fmt::format("{} cannot start a routine: {} is inactive", TypeName(), ownerNode->Path()));
        return {};
    }
    return RoutineState::Start(*this, std::move(routine), routineName, false);
}

void Component::StopRoutine(std::string_view routineName) {
    // SelectRoutines takes an empty name to mean all, so it is turned away here.
    if (routineName.empty()) {
        return;
    }
    for (const auto& routine : SelectRoutines(ownRoutines, false, routineName)) {
        routine->Stop();
    }
}

void Component::StopAllRoutines() {
    for (const auto& routine : SelectRoutines(ownRoutines, false, {})) {
        routine->Stop();
    }
}

// Unlike StartRoutine this accepts an inactive node; a destroyed component gets an empty handle
// and no log line.
RoutineHandle Component::Schedule(float delay, std::function<void()> action, std::string_view callName) {
    if (IsDestroyed()) {
        return {};
    }
    return RoutineState::Start(*this, CallAfter(delay, std::move(action)), callName, true);
}

RoutineHandle Component::ScheduleRepeating(float delay, float interval, std::function<void()> action,
                                           std::string_view callName) {
    if (IsDestroyed()) {
        return {};
    }
    return RoutineState::Start(*this, CallRepeatedly(delay, interval, std::move(action)), callName, true);
}

bool Component::IsScheduled(std::string_view callName) const {
    return !SelectRoutines(ownRoutines, true, callName).empty();
}

void Component::CancelScheduled(std::string_view callName) {
    for (const auto& call : SelectRoutines(ownRoutines, true, callName)) {
        call->Stop();
    }
}

// Runs when a subclass has no override, and drops the component from this hook's calls. An
// override that calls this base version would drop itself as well. The two hooks below work alike.
void Component::OnFixedStep() {
    Lifecycle::SkipFromNowOn(*this, &Component::OnFixedStep);
}

void Component::OnFrame() {
    Lifecycle::SkipFromNowOn(*this, &Component::OnFrame);
}

void Component::OnLateFrame() {
    Lifecycle::SkipFromNowOn(*this, &Component::OnLateFrame);
}

}  // namespace grix::engine
