#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/SceneFwd.h"

namespace grix::engine {

struct RoutineState;

/// A timed sequence, written as a coroutine. It does nothing until it is given to Component::StartRoutine or awaited
/// by another routine, and then runs at once up to its first wait.
///
///     Routine Banner::Flash(float seconds) {
///         label->GetNode().SetActive(true);
///         co_await Wait::Seconds(seconds);
///         co_await FadeOut();
///     }
///
/// Parameters go by value, and a capturing lambda is never a coroutine: both would dangle at the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ResumeParent {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Handle parent;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        ResumeParent final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it as part of the waiting one: it stops with it, and what it throws reaches it.
    bool await_ready() const { return !handle; }
    void await_suspend(Handle parent) const;
    void await_resume() const;

private:
    friend struct RoutineState;

    explicit Routine(Handle coroutine) : handle(coroutine) {}

    Handle handle;
};

/// What a routine waits for: `co_await Wait::NextFrame();`.
class [[nodiscard]] Wait {
public:
    /// Goes on after the frame hooks of the next frame.
    static Wait NextFrame();
    static Wait Frames(int count);
    /// Goes on when this frame has been drawn.
    static Wait EndOfFrame();
    /// Goes on after the fixed-step hooks of the next fixed step.
    static Wait FixedStep();
    /// Scaled time; always at least until the next frame.
    static Wait Seconds(float seconds);
    static Wait RealSeconds(float seconds);
    /// The condition is asked at once, and then every frame.
    static Wait Until(std::function<bool()> condition);
    static Wait While(std::function<bool()> condition);

    /// The steps that follow run on a worker thread, where they must leave the scene alone, until the next wait of
    /// any other kind. MainThread is the one that waits for nothing more than getting back.
    static Wait WorkerThread();
    static Wait MainThread();

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(Routine::Handle waiting);
    void await_resume() const {}

private:
    friend struct RoutineState;

    enum class Kind { Frames, EndOfFrame, FixedStep, Seconds, RealSeconds, Condition, WorkerThread, MainThread };

    explicit Wait(Kind waitKind, double waitAmount = 0) : kind(waitKind), amount(waitAmount) {}

    Kind kind;
    double amount;
    std::function<bool()> condition;
};

/// Names a started routine. Copyable; an empty handle, or one whose routine is over, does nothing. Awaiting it waits
/// until the routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> routine) : state(std::move(routine)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop() const;

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> state;
};

/// Stops its routine when it is destroyed or given another: for a plain object whose routine runs on a component
/// that outlives it.
class ScopedRoutine {
public:
    ScopedRoutine() = default;
    ScopedRoutine(const ScopedRoutine&) = delete;
    ScopedRoutine& operator=(const ScopedRoutine&) = delete;
    ~ScopedRoutine() { Stop(); }

    ScopedRoutine& operator=(RoutineHandle routine);

    bool IsRunning() const { return handle.IsRunning(); }
    void Stop() const { handle.Stop(); }

private:
    RoutineHandle handle;
};

/// The routines that were started and are neither over nor stopped, for the tools that look for routines left running.
int LiveRoutineCount();

}  // namespace grix::engine

namespace grix {
using engine::ScopedRoutine;
using engine::Wait;
}  // namespace grix
