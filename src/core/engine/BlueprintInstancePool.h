#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "core/engine/SceneNodePool.h"

namespace grix {

/// Gives a new UI element the services it needs.
class IInitializationHelper {
public:
    virtual ~IInitializationHelper() = default;
    virtual void SetupInstance(engine::Object& instance) = 0;
};

/// For a pooled component that wants to know.
class IPoolableBlueprintInstance {
public:
    virtual ~IPoolableBlueprintInstance() = default;
    virtual void HandleOnWasReturnedToPool() = 0;
};

/// Names the two nodes that a BlueprintInstancePool keeps its instances under.
class BlueprintInstancePoolContainer : public Component {
public:
    Ref<Node> newInstancesParent;
    Ref<Node> unusedInstancesParent;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, newInstancesParent, unusedInstancesParent); }
};

/// One pool for each template, for screens that show many copies. It can remember which instances an owner (the
/// tracking reference) took, so that the owner returns them all at once. The menu systems own one, and the store
/// another.
///
/// It activates nothing: a fresh instance is as active as its template, and a reused one is inactive. T is Node or a
/// component of the template's root. Main thread only.
class BlueprintInstancePool {
public:
    /// Deactivates the two parents, so that what is under them stays inert. The helper may be null.
    void Init(IInitializationHelper* initializationHelper, Node& newInstancesParent, Node& unusedInstancesParent);

    /// With a `parent`, the instance is placed at its origin. A `preferred` instance, one that the caller returned
    /// earlier, is handed out again while it waits in the pool. With `keepWaiting`, the pool makes a new instance
    /// rather than hand out one of the last that many returned, which their holders may take back.
    template <class T>
    T& GetInstance(const T& blueprint, Node* parent = nullptr, const T* preferred = nullptr, int keepWaiting = 0) {
        return dynamic_cast<T&>(GetObject(blueprint, parent, preferred, keepWaiting));
    }

    template <class T>
    T& GetTrackedInstance(const engine::Object& trackingReference, const T& blueprint, Node* parent = nullptr) {
        T& instance = GetInstance(blueprint, parent);
        TrackInstance(trackingReference, blueprint, instance);
        return instance;
    }

    void Return(const engine::Object& blueprint, engine::Object& instance);
    /// In the order they were taken.
    void ReturnAllTrackedInstances(const engine::Object& trackingReference, const engine::Object& blueprint);
    void ReturnAllTrackedInstances(const engine::Object& trackingReference);

    /// Destroys the waiting instances and forgets the rest, which stay with their holders.
    void ClearEverything();
    /// For developers: one step of ClearEverything, from 0 to 2.
    void TestAlloc(int part);

private:
    using Instances = std::vector<Ref<engine::Object>>;

    engine::Object& GetObject(const engine::Object& blueprint, Node* parent, const engine::Object* preferred,
                              int keepWaiting);
    std::shared_ptr<SceneObjectPool> CreatePoolIfNecessary(const engine::Object& blueprint);
    void TrackInstance(const engine::Object& trackingReference, const engine::Object& blueprint,
                       engine::Object& instance);
    void ReturnTracked(int referenceId, int blueprintId);
    static void Park(SceneObjectPool& pool, engine::Object& instance);
    static void DestroyObject(engine::Object& object);

    /// By the instance ids of the tracking reference and of the template.
    std::map<int, OrderedMap<int, Instances>> trackedInstances;
    /// Shared, because an instance's hooks may clear the pools while one of them is at work.
    std::map<int, std::shared_ptr<SceneObjectPool>> poolsByBlueprint;
    IInitializationHelper* initializationHelper = nullptr;
    Ref<Node> newInstancesParent;
    Ref<Node> unusedInstancesParent;
};

}  // namespace grix
