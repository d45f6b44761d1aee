#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace grix {

/// SceneNodePool with its type erased. A template or instance is a node or a component of one.
class SceneObjectPool {
public:
    /// Without `newInstanceParent` instances are made at the scene's root; without `unusedInstancesParent` they wait
    /// where they are.
    SceneObjectPool(const engine::Object& blueprint, Node* newInstanceParent, bool automaticallySetActive = false,
                    bool automaticallySetAsLastSibling = false, Node* unusedInstancesParent = nullptr);

    static Node& NodeOf(engine::Object& nodeOrComponent);

    /// The one that was returned last, with its template's rectangle again, or a new one. A `preferred` instance that
    /// is waiting is taken before the others, so that a holder gets back what it had and need not fill it again.
    /// With `keepWaiting`, a waiting instance other than the preferred one is handed out only while more than that
    /// many wait, the one that has waited longest first, so that the last ones returned stay for their holders.
    engine::Object& GetInstance(const engine::Object* preferred = nullptr, int keepWaiting = 0);
    /// Deactivates it. False for one that is waiting already.
    bool ReturnInstanceToPool(engine::Object& instance);
    void Prewarm(int amount);
    /// Forgets the waiting instances, after calling back for each, the latest first.
    void Clear(const std::function<void(engine::Object&)>& perElementCallback);

private:
    Ref<engine::Object> _blueprint;
    Ref<Node> _newInstanceParent;
    bool _automaticallySetActive;
    std::vector<Ref<engine::Object>> _unused;
    bool _automaticallySetAsLastSibling;
    Ref<Node> _unusedInstancesParent;
};

/// Reuses the instances of one template. T is Node or a component of the template's root. Main thread only.
template <class T>
class SceneNodePool : private SceneObjectPool {
public:
    SceneNodePool(const T& blueprint, Node* newInstanceParent, bool automaticallySetActive = false,
                  bool automaticallySetAsLastSibling = false, Node* unusedInstancesParent = nullptr)
        : SceneObjectPool(blueprint, newInstanceParent, automaticallySetActive, automaticallySetAsLastSibling,
                          unusedInstancesParent) {}

    T& GetInstance() { return static_cast<T&>(SceneObjectPool::GetInstance()); }
    void ReturnInstanceToPool(T& instance) { SceneObjectPool::ReturnInstanceToPool(instance); }
    using SceneObjectPool::Prewarm;

    void Clear(const std::function<void(T&)>& perElementCallback = {}) {
        SceneObjectPool::Clear(
            [&](engine::Object& instance) { CallIfSet(perElementCallback, static_cast<T&>(instance)); });
    }
};

}  // namespace grix
