#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace grix {

/// Runs timed routines for plain objects. In the game that is the application root, so they last until they are
/// stopped.
class IRoutineStarter {
public:
    virtual ~IRoutineStarter() = default;

    virtual RoutineHandle StartChildRoutine(Routine routine, std::string_view routineName = {}) = 0;
    virtual void StopRoutine(const RoutineHandle& routine) = 0;
    virtual void StopRoutine(std::string_view routineName) = 0;
    virtual void StopAllRoutines() = 0;
};

/// A component that lends its routines to plain objects: the base of the application root, and by itself all that a
/// tool or a test needs.
class RoutineStarter : public Component, public IRoutineStarter {
public:
    /// A starter on a persistent node of its own, made on first use, for static code that has none at hand.
    static RoutineStarter& Shared();

    RoutineHandle StartChildRoutine(Routine routine, std::string_view routineName = {}) override;
    void StopRoutine(const RoutineHandle& routine) override { Component::StopRoutine(routine); }
    void StopRoutine(std::string_view routineName) override { Component::StopRoutine(routineName); }
    void StopAllRoutines() override { Component::StopAllRoutines(); }
};

namespace BackgroundTaskStarterExtensions {

/// Starts a routine that moves between threads with `co_await Wait::WorkerThread()` and `co_await Wait::MainThread()`.
/// The handle is the task too: it tells whether the work is over, and stops it.
RoutineHandle StartRoutineAsync(IRoutineStarter& starter, Routine routine);

}  // namespace BackgroundTaskStarterExtensions
}  // namespace grix
