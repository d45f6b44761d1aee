#pragma once

#include <functional>
#include <span>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// Deferred calls and switching objects on and off, for the menus of every feature.
namespace UIUtils {

using VoidFunction = std::function<void()>;

/// Calls `callback` after `delay` seconds of scaled time, in a routine of `component`: it is dropped when the
/// component is destroyed first. A delay of 0 or less, or a component that is inactive or gone, calls it at once.
void Delay(Component* component, float delay, VoidFunction callback);

/// The same for code without a component at hand: the routine runs on the composition root, or on the shared
/// starter when there is no root, and so outlives scenes and menus. Whatever `callback` touches must still be there.
void Delay(float delay, VoidFunction callback);

/// Calls `callback` once the current frame has been rendered, unless `component` is deactivated first.
void WaitForEndOfFrame(Component& component, VoidFunction callback);
/// Runs a button's action after the frame of the click.
void HandleButtonPressed(Component& component, VoidFunction callback);

/// Sets every node active or inactive, skipping missing ones. True when at least one changed.
bool SetActive(std::span<Node* const> sceneNodes, bool active);

/// Hides or shows without deactivating: every active UI graphic below gets alpha 1 or 0, every renderer is switched.
void SetVisible(Node& sceneNode, bool visible);

/// True when the menu exists and its own node is active.
template <class T>
bool IsOpenAndExists(const T* menu) {
    return menu != nullptr && !menu->IsDestroyed() && menu->GetNode().IsActive();
}

/// Subscribes `owner`'s `method` to `event` exactly once, however often it is called.
template <class... Args, std::derived_from<Tracked> Owner, class Method>
void AddCallback(Event<Args...>& event, Owner* owner, Method method) {
    event.Unsubscribe(owner, method);
    event.Subscribe(owner, method);
}

}  // namespace UIUtils

namespace NodeBehaviorExtensions {

/// The same as UIUtils::Delay.
void DelayedInvoke(Component* component, float delay, UIUtils::VoidFunction delayedCallback);

}  // namespace NodeBehaviorExtensions
}  // namespace grix
