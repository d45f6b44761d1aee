#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace grix::engine {

/// A piece of behaviour or data on a node, which owns it. A subclass has a default constructor, lists what templates
/// fill in Describe, and overrides the hooks it needs. What a hook throws is logged, and the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    /// The fields that templates fill and that a clone copies, and with GRIX_METHODS the methods they may call.
    virtual void Describe(Archive& archive);

    /// Not available in the constructor.
    Node& GetNode() const { return *ownerNode; }
    /// The node's name.
    const std::string& Name() const final;
    /// The node's rectangle; throws when it has none.
    RectTransform& GetRect() const { return ownerNode->GetRect(); }

    bool IsEnabled() const { return ownEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on a node that is active in the hierarchy: between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return runningSlot != kNotRunning; }

    /// Removes this component from its node at the end of the frame, or that many scaled seconds from now. To destroy
    /// the node, use GetNode().Destroy().
    void DestroyComponent(float delay = 0);
    void DestroyComponentNow();

    template <class T>
    T* GetComponent() const {
        return ownerNode->GetComponent<T>();
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return ownerNode->GetComponentInChildren<T>(includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return ownerNode->GetComponentsInChildren<T>(includeInactive);
    }

    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return ownerNode->GetComponentInParent<T>(includeInactive);
    }

    /// Runs the routine at once up to its first wait. It stops, silently, when the node is deactivated or the component
    /// destroyed, but not when the component is disabled. On an inactive node this logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine, std::string_view routineName = {});
    void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    void StopRoutine(std::string_view routineName);
    void StopAllRoutines();

    /// Calls `action` after `delay` scaled seconds, even if the node has been deactivated meanwhile.
    RoutineHandle Schedule(float delay, std::function<void()> action, std::string_view callName = {});
    RoutineHandle ScheduleRepeating(float delay, float interval, std::function<void()> action,
                                    std::string_view callName = {});
    bool IsScheduled(std::string_view callName) const;
    /// Cancels the scheduled calls of that name; without a name, all of them.
    void CancelScheduled(std::string_view callName = {});

protected:
    Component() = default;

    /// Once, when the node first becomes active in the hierarchy, enabled or not. The described fields are filled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first of the three hooks below.
    virtual void OnStart() {}
    // A class that does not override one of these three is not called for it again while it stays enabled.
    virtual void OnFixedStep();
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnDisable() {}
    /// Only if OnCreate ran. References into the subtree that is being destroyed still work.
    virtual void OnDestroy() {}

    // Notices; only components that are active and enabled get them.
    /// The size or pivot of the node's rectangle changed.
    virtual void OnSizeChanged() {}
    /// The node, or a node above it, got another parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed, moved among its siblings, activated or deactivated.
    virtual void OnChildrenChanged() {}
    /// A described field was written from outside, by name, as an animation does.
    virtual void OnFieldsChanged() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnLowMemory() {}
    virtual void OnApplicationQuit() {}

private:
    friend class Cloner;
    friend class Node;
    friend class Lifecycle;
    friend struct RoutineState;

    static constexpr std::size_t kNotRunning = -1;

    Node* ownerNode = nullptr;
    ComponentFactory ownFactory;
    std::vector<std::weak_ptr<RoutineState>> ownRoutines;
    std::size_t runningSlot = kNotRunning;
    bool ownEnabled = true;
    bool createHookRan = false;
    bool startHookRan = false;
    bool beingDestroyed = false;
};

}  // namespace grix::engine
