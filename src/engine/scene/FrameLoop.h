#pragma once

#include <functional>

#include "base/Event.h"

namespace grix::engine {

/// The places in a frame where an engine system can do its work, in the order they come.
enum class FramePhase {
    /// Before any hook: devices are polled and pointer events sent.
    Input,
    /// After the fixed-step hooks, once for each step.
    FixedStep,
    /// After the frame hooks and routines: animators and tweens.
    Animation,
    /// After the late hooks, and after destroyed nodes have gone.
    Layout,
    /// After layout: particles, trails and sound.
    Simulation,
    Render,
    /// After the routines that waited for the frame's end: the picture goes to the window.
    Present,
};

/// Drives the scene. A frame is: finished jobs and scene loads, Input, start hooks, the fixed steps that are due, frame
/// hooks, routines and scheduled calls, Animation, late hooks, destruction, Layout, Simulation, Render, end-of-frame
/// routines, Present.
namespace FrameLoop {

inline constexpr float kDefaultFrameSeconds = 1.0f / 60;

/// One frame that took `seconds` of real time. Background jobs are waited for, so the outcome never depends on the
/// machine's speed. This is how tests and tools run. A DeviceClock that was set moves on by as much.
void Step(float seconds = kDefaultFrameSeconds);
void StepFrames(int count);
void StepSeconds(float seconds);
/// Steps until the condition holds; false when it still does not after `timeoutSeconds` of frames.
bool StepUntil(const std::function<bool()>& condition, float timeoutSeconds = 30);

/// Runs frames against the real clock until Application::Quit, then announces the quit. Returns the exit status.
int Run();

/// Systems of one phase run in the order they were added. Returns the id for RemoveSystem.
int AddSystem(FramePhase phase, std::function<void()> system);
void RemoveSystem(int id);

/// Destroys every scene and persistent node, forgets routines and jobs, and sets the clocks back. Systems and loaded
/// assets stay. For the end of the program and of a test.
void Reset();
/// For a system with state of its own: `action` runs at the end of every Reset.
void AddResetAction(std::function<void()> action);

}  // namespace FrameLoop

/// The process as the device sees it. Whoever hears the device calls the Notify functions; each tells the components
/// through their hook and then raises its event.
namespace Application {

inline StaticEvent<bool> onFocusChanged;
inline StaticEvent<bool> onPauseChanged;
inline StaticEvent<> onLowMemory;
inline StaticEvent<> onQuit;

void NotifyFocus(bool focused);
void NotifyPause(bool paused);
void NotifyLowMemory();
void NotifyQuit();

bool IsFocused();
bool IsPaused();

/// Makes FrameLoop::Run return after this frame.
void Quit(int exitStatus = 0);
bool IsQuitRequested();

/// The frame rate FrameLoop::Run keeps below; 0 or less for no limit.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

}  // namespace Application
}  // namespace grix::engine
