/*
 * Runs the steps of a frame in a fixed order and keeps the application's state. Step and Run share
 * RunFrame: Step passes a given length and waits for background jobs, while Run measures real time
 * and does not wait. Engine systems are called by phase between the component hooks and the
 * routines. The state here has no lock, so it belongs to one thread.
 */
#include "engine/scene/FrameLoop.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "base/Require.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Jobs.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RoutineState.h"
#include "engine/scene/Scene.h"

namespace grix::engine {
namespace {

struct FrameSystem {
    FramePhase phase;
    std::function<void()> run;
};

struct LoopState {
    // Keyed by an id that only grows, so walking the map visits systems in the order they were
    // added.
    std::map<int, FrameSystem> systems;
    std::vector<std::function<void()>> resetActions;
    int nextSystemId = 1;
    bool insideFrame = false;
};

struct ApplicationState {
    bool focused = true;
    bool paused = false;
    std::optional<int> exitStatus;
    int targetFrameRate = 60;
};

ApplicationState applicationState;

// Never destroyed: the owner of a system may remove it at exit.
LoopState& GetLoopState() {
    static LoopState* const state = std::make_unique<LoopState>().release();
    return *state;
}

void RunSystems(FramePhase phase) {
    // Looked up afresh and copied, because a system may add and remove systems.
    auto& systems = GetLoopState().systems;
    for (auto entry = systems.begin(); entry != systems.end();) {
        const int id = entry->first;
        if (entry->second.phase == phase) {
            EngineLog::Guarded("an engine system", std::function(entry->second.run));
        }
        // Finds the next id even if the system removed itself or its neighbours. A system added
        // meanwhile has a higher id, so it still runs in this pass if its phase matches.
        entry = systems.upper_bound(id);
    }
}

void RunFixedSteps() {
    while (frameClock.TakeFixedStep()) {
        frameClock.inFixedStep = true;
        Lifecycle::RunFixedStepHooks();
        RunSystems(FramePhase::FixedStep);
        RoutineState::ResumeDue(RoutineState::Moment::FixedStep);
        frameClock.inFixedStep = false;
    }
}

void RunFrame(float seconds, bool waitForJobs) {
    LoopState& loop = GetLoopState();
    Require(!loop.insideFrame, "A frame cannot be stepped from inside a frame");
    loop.insideFrame = true;

    frameClock.BeginFrame(seconds);
    Jobs::Deliver(waitForJobs);
    RunSystems(FramePhase::Input);
    Lifecycle::RunStartHooks();
    RunFixedSteps();
    Lifecycle::RunFrameHooks();
    RoutineState::ResumeDue(RoutineState::Moment::Frame);
    RunSystems(FramePhase::Animation);
    Lifecycle::RunLateHooks();
    // Run a second time for what the hooks and routines above have added, before Layout and Render
    // come to it.
    Lifecycle::RunStartHooks();
    Lifecycle::DestroyDue();
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Simulation);
    RunSystems(FramePhase::Render);
    RoutineState::ResumeDue(RoutineState::Moment::EndOfFrame);
    RunSystems(FramePhase::Present);
    // Takes what was marked for destruction since the first pass, for example by an end-of-frame
    // routine.
    Lifecycle::DestroyDue();
    Lifecycle::FreeRetired();

    loop.insideFrame = false;
}

}  // namespace

void FrameLoop::Step(float seconds) {
    // Moved before the frame, so that systems polling the device clock see this frame's time.
    DeviceClock::Advance(TimeSpan::FromSeconds(seconds));
    RunFrame(seconds, true);
}

void FrameLoop::StepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Step();
    }
}

void FrameLoop::StepSeconds(float seconds) {
    // Rounded to whole frames: 0.5 s is 30 frames, and 0.005 s is none.
    StepFrames(static_cast<int>(std::lround(seconds / kDefaultFrameSeconds)));
}

bool FrameLoop::StepUntil(const std::function<bool()>& condition, float timeoutSeconds) {
    const double deadline = frameClock.unscaledTime + timeoutSeconds;
    // The condition is tested before the deadline, so one that already holds costs no frame and
    // the last frame still counts. The unscaled clock keeps the time scale out of the timeout.
    while (!condition()) {
        if (frameClock.unscaledTime >= deadline) {
            return false;
        }
        Step();
    }
    return true;
}

int FrameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<float>;

    Clock::time_point previous = Clock::now();
    Clock::time_point nextFrame = previous;
    while (!Application::IsQuitRequested()) {
        const Clock::time_point now = Clock::now();
        // Measured from the start of the previous frame, its sleep included; the first frame is
        // close to zero long.
        RunFrame(Seconds(now - previous).count(), false);
        previous = now;

        if (const int rate = Application::TargetFrameRate(); rate > 0) {
            // Counted from when the frame was due, so that oversleeping does not add up, and a frame a little late is
            // made up for by the next, which then starts at once: frames that take about as long as the rate allows
            // keep it on average. More than a frame behind, the count starts again from now rather than rush to catch
            // up.
            const auto period = std::chrono::duration_cast<Clock::duration>(Seconds(1.0f / rate));
            nextFrame += period;
            // At 60 frames a second the period is 16.7 ms. A 20 ms frame ends 3.3 ms late and the
            // sleep returns at once; a 50 ms frame ends 33.3 ms late, so the count restarts.
            if (const Clock::time_point ended = Clock::now(); ended - nextFrame > period) {
                nextFrame = ended;
            }
            std::this_thread::sleep_until(nextFrame);
        }
    }
    Application::NotifyQuit();
    // Read after the quit hooks, so a hook that calls Quit again can still change the status.
    return applicationState.exitStatus.value_or(0);
}

int FrameLoop::AddSystem(FramePhase phase, std::function<void()> system) {
    LoopState& loop = GetLoopState();
    loop.systems.emplace(loop.nextSystemId, FrameSystem{phase, std::move(system)});
    return loop.nextSystemId++;
}

void FrameLoop::RemoveSystem(int id) {
    GetLoopState().systems.erase(id);
}

void FrameLoop::Reset() {
    Require(!GetLoopState().insideFrame, "The engine cannot be reset from inside a frame");
    Jobs::Discard();
    Scene::UnloadAll();
    // Once more, for jobs given while the scenes were unloading.
    Jobs::Discard();
    // Every routine has stopped with its owner; this lets go of them.
    RoutineState::ResumeDue(RoutineState::Moment::EndOfFrame);
    Lifecycle::RunStartHooks();
    Lifecycle::FreeRetired();
    frameClock = {};
    // Also clears a quit request, so that Run can be called again, and restores the default frame
    // rate.
    applicationState = {};
    for (const std::function<void()>& action : GetLoopState().resetActions) {
        action();
    }
}

void FrameLoop::AddResetAction(std::function<void()> action) {
    GetLoopState().resetActions.push_back(std::move(action));
}

void Application::NotifyFocus(bool focused) {
    // The new state is stored before the hooks run, so IsFocused already agrees with them. A
    // repeated report of the same state is dropped.
    if (std::exchange(applicationState.focused, focused) != focused) {
        Lifecycle::NotifyFocus(focused);
        onFocusChanged(focused);
    }
}

void Application::NotifyPause(bool paused) {
    if (std::exchange(applicationState.paused, paused) != paused) {
        Lifecycle::NotifyPause(paused);
        onPauseChanged(paused);
    }
}

void Application::NotifyLowMemory() {
    Lifecycle::NotifyLowMemory();
    onLowMemory();
}

void Application::NotifyQuit() {
    Lifecycle::NotifyQuit();
    onQuit();
}

bool Application::IsFocused() {
    return applicationState.focused;
}

bool Application::IsPaused() {
    return applicationState.paused;
}

void Application::Quit(int exitStatus) {
    // Only recorded here; Run looks at it between frames. A status of 0 is a request too, since
    // only an empty optional means none.
    applicationState.exitStatus = exitStatus;
}

bool Application::IsQuitRequested() {
    return applicationState.exitStatus.has_value();
}

int Application::TargetFrameRate() {
    return applicationState.targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    applicationState.targetFrameRate = framesPerSecond;
}

}  // namespace grix::engine
