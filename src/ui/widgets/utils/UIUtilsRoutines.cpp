/*
 * Runs callbacks later through engine routines and switches nodes, graphics and renderers on or
 * off. The two Delay functions choose a host for the routine, a component or a global starter, and
 * hand the callback over to it; the end-of-frame calls work the same way with a component. The
 * callback is moved into the routine, so whatever it captures lives until the routine is done with
 * it.
 */
#include "ui/widgets/utils/UIUtilsRoutines.h"

#include "core/engine/IRoutineStarter.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/ZTLogger.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Graphic.h"
#include "progression/Globals.h"

namespace grix::UIUtils {
namespace {

// The component may be destroyed during the wait, so the routine keeps a Ref and asks it again
// afterwards instead of trusting the raw pointer.
engine::Routine DelayRoutine(Component* component, float delay, VoidFunction callback) {
    const Ref<Component> owner(component);
    co_await engine::Wait::Seconds(delay);
    if (SceneNodeExtensions::IsAlive(owner.Get())) {
        callback();
    }
}

// There is no owner to check here, so the callback runs unconditionally once the wait is over.
engine::Routine LaterRoutine(float delay, VoidFunction callback) {
    co_await engine::Wait::Seconds(delay);
    callback();
}

engine::Routine EndOfFrameRoutine(VoidFunction callback) {
    co_await engine::Wait::EndOfFrame();
    callback();
}

}  // namespace

void Delay(Component* component, float delay, VoidFunction callback) {
    // Tested before the component is looked at, so a delay of 0 works without any component. The
    // callback then runs inside this call, before the caller continues.
    if (delay <= 0) {
        callback();
        return;
    }
    if (SceneNodeExtensions::IsAliveAndActive(component)) {
        component->StartRoutine(DelayRoutine(component, delay, std::move(callback)));
        return;
    }
    if (SceneNodeExtensions::IsAlive(component)) {
        ZTLogger::LogWarning("Trying start Delay action on a disabled component (" + component->GetNode().Name() +
                             ") - triggering callback immediately");
    } else {
        ZTLogger::LogWarning("Trying start Delay action on a destroyed component - triggering callback immediately");
    }
    // The callback is still intact here, because it is moved away only in the branch that starts
    // the routine and returns.
    callback();
}

void Delay(float delay, VoidFunction callback) {
    if (delay <= 0) {
        callback();
        return;
    }
    // Tools and tests run without a composition root; making one for a delay would start the whole client.
    RoutineStarter* starter = Globals::GetDontCreate();
    if (starter == nullptr) {
        starter = &RoutineStarter::Shared();
    }
    starter->StartRoutine(LaterRoutine(delay, std::move(callback)));
}

void WaitForEndOfFrame(Component& component, VoidFunction callback) {
    component.StartRoutine(EndOfFrameRoutine(std::move(callback)));
}

void HandleButtonPressed(Component& component, VoidFunction callback) {
    WaitForEndOfFrame(component, std::move(callback));
}

bool SetActive(std::span<Node* const> sceneNodes, bool active) {
    bool changed = false;
    for (Node* node : sceneNodes) {
        // Nodes already in the wanted state are left alone, so the result is true only if a node
        // was really switched. An empty span gives false.
        if (node != nullptr && !node->IsDestroyed() && node->IsActive() != active) {
            node->SetActive(active);
            changed = true;
        }
    }
    return changed;
}

void SetVisible(Node& sceneNode, bool visible) {
    // Showing sets full alpha and enables the renderers outright. A partial alpha or a disabled
    // renderer from before the hiding is not remembered.
    const float alpha = visible ? 1.0f : 0.0f;
    for (engine::Graphic* graphic : sceneNode.GetComponentsInChildren<engine::Graphic>()) {
        if (graphic->RendererAlpha() != alpha) {
            graphic->SetRendererAlpha(alpha);
        }
    }
    for (engine::Renderer* renderer : sceneNode.GetComponentsInChildren<engine::Renderer>(true)) {
        if (renderer->IsEnabled() != visible) {
            renderer->SetEnabled(visible);
        }
    }
}

}  // namespace grix::UIUtils

namespace grix::NodeBehaviorExtensions {

void DelayedInvoke(Component* component, float delay, UIUtils::VoidFunction delayedCallback) {
    UIUtils::Delay(component, delay, std::move(delayedCallback));
}

}  // namespace grix::NodeBehaviorExtensions
