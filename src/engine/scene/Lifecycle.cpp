/*
 * Keeps the list of running components and drives their hooks, from creation through the frame
 * passes to destruction. Sync compares what a component should be with what it is and runs the
 * hooks in between; the passes then walk the list by slot. Destruction first disables, then calls
 * the destroy hooks, and moves the object to a retired list rather than freeing it, so pointers
 * held further up the stack keep their memory. FreeRetired releases that memory and closes the
 * holes in the list, which changes slots, so it must not run during a pass.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RoutineState.h"
#include "engine/scene/SubtreeVersion.h"

namespace grix::engine {
namespace {

struct PendingDestruction {
    Ref<Object> target;
    double time = 0;
};

struct Running {
    Component* component = nullptr;
    /// The per-frame hooks that its class leaves empty.
    std::uint8_t skippedHooks = 0;
};

constexpr std::uint8_t kFixedStepBit = 1;
constexpr std::uint8_t kFrameBit = 2;
constexpr std::uint8_t kLateBit = 4;

// In order of enabling. A disabled component leaves a hole, so that loops in progress stay valid.
std::vector<Running> runningComponents;
// May name a component twice, when it was disabled and enabled again before its start hook ran.
std::vector<Ref<Component>> awaitingStart;
std::vector<PendingDestruction> pendingDestructions;
std::vector<std::unique_ptr<Object>> retiredObjects;

// Logs a std::exception from the action and goes on, so one failing hook does not stop the pass
// for the other components.
template <class Action>
void GuardHook(Component& component, Action&& action) {
    try {
        action();
    } catch (const std::exception& exception) {
        EngineLog::Exception(exception, fmt::format("{} on {}", component.TypeName(), component.GetNode().Path()));
    }
}

}  // namespace

void Lifecycle::Call(Component& component, Hook hook) {
    GuardHook(component, [&] { (component.*hook)(); });
}

void Lifecycle::Sync(Component& component) {
    // Asked again after the create hook, which may itself deactivate the node or destroy the
    // component.
    const auto isLive = [&] { return component.ownerNode->activeInHierarchy && !component.beingDestroyed; };
    if (isLive() && !component.createHookRan) {
        // Set before the call, so that a nested Sync from inside the hook does not create twice.
        component.createHookRan = true;
        Call(component, &Component::OnCreate);
    }
    if (!component.ownerNode->activeInHierarchy) {
        component.StopAllRoutines();
    }

    const bool shouldRun = isLive() && component.ownEnabled;
    // Nothing to do when the component is already in the state it should have, so repeated calls
    // run no hook twice.
    if (shouldRun == component.IsActiveAndEnabled()) {
        return;
    }
    if (shouldRun) {
        // The slot is entered before the enable hook runs, so a hook that disables its own
        // component finds the place to clear.
        component.runningSlot = runningComponents.size();
        runningComponents.push_back({&component});
        if (!component.startHookRan) {
            awaitingStart.emplace_back(component);
        }
        Call(component, &Component::OnEnable);
    } else {
        runningComponents[component.runningSlot] = {};
        component.runningSlot = Component::kNotRunning;
        Call(component, &Component::OnDisable);
    }
}

void Lifecycle::RunStartHooks() {
    // A start hook may enable further components, which land in the emptied list; they get their
    // start hook in the next round of this loop, before any pass goes on.
    while (!awaitingStart.empty()) {
        for (Component* component : std::exchange(awaitingStart, {})) {
            if (component != nullptr && component->IsActiveAndEnabled() && !component->startHookRan) {
                // Marked first, so a second entry for the same component is passed over, and a
                // hook that throws is not tried again.
                component->startHookRan = true;
                Call(*component, &Component::OnStart);
            }
        }
    }
}

void Lifecycle::RunStarted(Hook hook, std::uint8_t hookBit) {
    RunStartHooks();
    // A hook may enable components, which grows the vector: so the loop goes by index, and newcomers wait for the
    // next pass.
    const std::size_t count = runningComponents.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        // This reference may dangle once the hook has made the vector grow, so it is not used
        // after the call.
        const Running& running = runningComponents[slot];
        if ((running.skippedHooks & hookBit) == 0 && running.component != nullptr && running.component->startHookRan) {
            Call(*running.component, hook);
        }
    }
}

void Lifecycle::RunFixedStepHooks() {
    RunStarted(&Component::OnFixedStep, kFixedStepBit);
}

void Lifecycle::RunFrameHooks() {
    RunStarted(&Component::OnFrame, kFrameBit);
}

void Lifecycle::RunLateHooks() {
    RunStarted(&Component::OnLateFrame, kLateBit);
}

// The mark lives in the running slot, which disabling clears. A component enabled again gets a
// fresh slot without marks, and its passes call the hook until it is marked anew.
void Lifecycle::SkipFromNowOn(const Component& component, Hook hook) {
    if (component.runningSlot == Component::kNotRunning) {
        return;
    }
    const std::uint8_t bit = hook == &Component::OnFixedStep   ? kFixedStepBit
                             : hook == &Component::OnFrame     ? kFrameBit
                             : hook == &Component::OnLateFrame ? kLateBit
                                                               : 0;
    runningComponents[component.runningSlot].skippedHooks |= bit;
}

void Lifecycle::ForEachRunning(const std::function<void(Component&)>& action) {
    const std::size_t count = runningComponents.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (Component* component = runningComponents[slot].component) {
            GuardHook(*component, [&] { action(*component); });
        }
    }
}

void Lifecycle::NotifyFieldsChanged(Component& component) {
    // A rectangle hears of changed fields even while its node is inactive; other components only
    // while they run.
    if (component.IsActiveAndEnabled() || &component == component.ownerNode->rect) {
        Call(component, &Component::OnFieldsChanged);
    }
    if (!component.ownerNode->IsActiveInHierarchy()) {
        // Raises only the layout versions of the node and those above it, leaving their subtree
        // versions alone.
        TouchLayout(*component.ownerNode);
    }
}

void Lifecycle::NotifyFocus(bool focused) {
    ForEachRunning([&](Component& component) { component.OnApplicationFocus(focused); });
}

void Lifecycle::NotifyPause(bool paused) {
    ForEachRunning([&](Component& component) { component.OnApplicationPause(paused); });
}

void Lifecycle::NotifyLowMemory() {
    ForEachRunning([](Component& component) { component.OnLowMemory(); });
}

void Lifecycle::NotifyQuit() {
    ForEachRunning([](Component& component) { component.OnApplicationQuit(); });
}

void Lifecycle::DestroyLater(Object& nodeOrComponent, float delay) {
    // The delay counts in scaled time, so it follows the game's time scale.
    pendingDestructions.push_back({nodeOrComponent, frameClock.scaledTime + delay});
}

void Lifecycle::DestroyDue() {
    // A destroy hook may ask for more destruction, which then happens in the same frame.
    for (std::size_t i = 0; i < pendingDestructions.size(); ++i) {
        if (!FrameClock::HasReached(frameClock.scaledTime, pendingDestructions[i].time)) {
            continue;
        }
        // The entry is emptied before its target is destroyed, so the sweep below drops it. A
        // target that is already null fails both casts and is simply removed.
        Object* target = std::exchange(pendingDestructions[i].target, nullptr);
        if (auto* node = dynamic_cast<Node*>(target)) {
            DestroyNow(*node);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyNow(*component);
        }
    }
    std::erase_if(pendingDestructions, [](const PendingDestruction& pending) { return !pending.target; });
}

// Disable hooks run for the whole subtree first, then destroy hooks, and only then is the node
// taken out of the tree. A second call for the same node, perhaps from one of those hooks, returns
// at once.
void Lifecycle::DestroyNow(Node& node) {
    if (node.beingDestroyed) {
        return;
    }
    node.Visit([](Node& each) { each.beingDestroyed = true; });
    // The flag just set makes the subtree count as inactive, so this runs the disable hooks of
    // whatever was enabled.
    node.RefreshActivity();

    for (Component* component : node.GetComponentsInChildren<Component>(true)) {
        // The exchange gives each component at most one destroy hook, even if an earlier hook
        // destroyed it by itself. Components that never ran their create hook get none.
        if (!std::exchange(component->beingDestroyed, true) && component->createHookRan) {
            Call(*component, &Component::OnDestroy);
        }
    }

    // The hooks may have added nodes here, or destroyed a node above, so the tree is looked at afresh.
    for (Component* component : node.GetComponentsInChildren<Component>(true)) {
        Bury(*component);
    }
    node.Visit([](Node& each) {
        each.beingDestroyed = true;
        each.MarkDestroyed();
    });
    // Fetched now because Detach clears the parent pointer, while the parent must be told only
    // after the child is gone.
    Node& formerParent = *node.parent;
    Retire(node.Detach());
    formerParent.NotifyChildrenChanged();
}

void Lifecycle::DestroyNow(Component& component) {
    if (std::exchange(component.beingDestroyed, true)) {
        return;
    }
    // With beingDestroyed set, Sync can only disable: a component that was never created is not
    // created now.
    Sync(component);
    if (component.createHookRan) {
        Call(component, &Component::OnDestroy);
    }
    Bury(component);

    Node& node = *component.ownerNode;
    if (node.rect == &component) {
        node.rect = nullptr;
    }
    // Looked up after the hooks, which may have added or removed components and shifted the
    // places.
    const auto place = std::ranges::find(node.components, &component, &std::unique_ptr<Component>::get);
    Retire(std::move(*place));
    node.components.erase(place);
}

void Lifecycle::Bury(Component& component) {
    component.beingDestroyed = true;
    component.StopAllRoutines();
    component.CancelScheduled();
    component.MarkDestroyed();
}

void Lifecycle::Retire(std::unique_ptr<Object> object) {
    retiredObjects.push_back(std::move(object));
}

void Lifecycle::FreeRetired() {
    // The list is swapped out before its objects are freed, so that destructors can append without
    // disturbing the loop.
    while (!retiredObjects.empty()) {
        // Destructors may retire more.
        for (std::unique_ptr<Object>& object : std::exchange(retiredObjects, {})) {
            object.reset();
        }
    }
    std::erase_if(pendingDestructions, [](const PendingDestruction& pending) { return !pending.target; });

    if (std::erase_if(runningComponents, [](const Running& running) { return running.component == nullptr; }) > 0) {
        for (std::size_t slot = 0; slot < runningComponents.size(); ++slot) {
            // Removal keeps the order but shifts places: with a hole in slot 1, the component in
            // slot 2 moves to 1 and must know it, or a later disable would clear another's slot.
            runningComponents[slot].component->runningSlot = slot;
        }
    }
}

}  // namespace grix::engine
