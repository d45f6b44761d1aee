#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Component.h"

namespace grix::engine {

/// Calls the hooks of components and carries out destruction. Internal to the scene code.
class Lifecycle {
public:
    using Hook = void (Component::*)();

    /// Runs the create, enable or disable hook that the component's present state calls for.
    static void Sync(Component& component);
    static void Call(Component& component, Hook hook);

    static void RunStartHooks();
    static void RunFixedStepHooks();
    static void RunFrameHooks();
    static void RunLateHooks();
    /// For a hook that does nothing in the component's class: the passes over running components leave it out.
    static void SkipFromNowOn(const Component& component, Hook hook);

    static void NotifyFieldsChanged(Component& component);
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    static void NotifyLowMemory();
    static void NotifyQuit();

    static void DestroyLater(Object& nodeOrComponent, float delay);
    static void DestroyDue();
    static void DestroyNow(Node& node);
    static void DestroyNow(Component& component);

    /// Keeps a destroyed object's memory until FreeRetired.
    static void Retire(std::unique_ptr<Object> object);
    /// Only between frames, when no hook can be on the stack.
    static void FreeRetired();

private:
    static void ForEachRunning(const std::function<void(Component&)>& action);
    static void RunStarted(Hook hook, std::uint8_t hookBit);
    static void Bury(Component& component);
};

}  // namespace grix::engine
