#include "core/engine/BlueprintInstancePool.h"

namespace grix {

void BlueprintInstancePool::Init(IInitializationHelper* helper, Node& newParent, Node& unusedParent) {
    initializationHelper = helper;
    newInstancesParent = newParent;
    unusedInstancesParent = unusedParent;
    newParent.SetActive(false);
    unusedParent.SetActive(false);
}

engine::Object& BlueprintInstancePool::GetObject(const engine::Object& blueprint, Node* parent,
                                                 const engine::Object* preferred, int keepWaiting) {
    engine::Object& instance = CreatePoolIfNecessary(blueprint)->GetInstance(preferred, keepWaiting);
    if (initializationHelper != nullptr) {
        initializationHelper->SetupInstance(instance);
    }
    if (parent != nullptr) {
        Node& node = SceneObjectPool::NodeOf(instance);
        node.SetParent(parent, Keep::World);
        node.SetLocalPosition(Vector3(0));
    }
    return instance;
}

std::shared_ptr<SceneObjectPool> BlueprintInstancePool::CreatePoolIfNecessary(const engine::Object& blueprint) {
    std::shared_ptr<SceneObjectPool>& pool = poolsByBlueprint[blueprint.InstanceId()];
    if (pool == nullptr) {
        pool = std::make_shared<SceneObjectPool>(blueprint, newInstancesParent, false, false, unusedInstancesParent);
    }
    return pool;
}

void BlueprintInstancePool::TrackInstance(const engine::Object& trackingReference, const engine::Object& blueprint,
                                          engine::Object& instance) {
    trackedInstances[trackingReference.InstanceId()][blueprint.InstanceId()].emplace_back(instance);
}

void BlueprintInstancePool::Return(const engine::Object& blueprint, engine::Object& instance) {
    // Its next holder must not lose it when the one that took it earlier returns all of its own.
    for (auto& [referenceId, byBlueprint] : trackedInstances) {
        if (Instances* instances = byBlueprint.Find(blueprint.InstanceId())) {
            std::erase(*instances, &instance);
        }
    }
    Park(*CreatePoolIfNecessary(blueprint), instance);
}

void BlueprintInstancePool::Park(SceneObjectPool& pool, engine::Object& instance) {
    auto* poolable = dynamic_cast<IPoolableBlueprintInstance*>(&instance);
    if (pool.ReturnInstanceToPool(instance) && poolable != nullptr) {
        poolable->HandleOnWasReturnedToPool();
    }
}

void BlueprintInstancePool::ReturnAllTrackedInstances(const engine::Object& trackingReference,
                                                      const engine::Object& blueprint) {
    ReturnTracked(trackingReference.InstanceId(), blueprint.InstanceId());
}

void BlueprintInstancePool::ReturnAllTrackedInstances(const engine::Object& trackingReference) {
    const auto tracked = trackedInstances.find(trackingReference.InstanceId());
    if (tracked == trackedInstances.end()) {
        return;
    }
    for (const int blueprintId : tracked->second.Keys()) {
        ReturnTracked(trackingReference.InstanceId(), blueprintId);
    }
}

void BlueprintInstancePool::ReturnTracked(int referenceId, int blueprintId) {
    const auto tracked = trackedInstances.find(referenceId);
    if (tracked == trackedInstances.end() || !tracked->second.contains(blueprintId)) {
        return;
    }

    // Forgotten first: an instance that is returned may return others.
    const Instances instances = std::move(tracked->second.at(blueprintId));
    tracked->second.erase(blueprintId);
    if (tracked->second.empty()) {
        trackedInstances.erase(tracked);
    }

    const auto found = poolsByBlueprint.find(blueprintId);
    const std::shared_ptr<SceneObjectPool> pool = found != poolsByBlueprint.end() ? found->second : nullptr;
    for (engine::Object* instance : instances) {
        if (instance != nullptr && pool != nullptr) {
            Park(*pool, *instance);
        }
    }
}

void BlueprintInstancePool::ClearEverything() {
    for (int part = 0; part <= 2; ++part) {
        TestAlloc(part);
    }
}

void BlueprintInstancePool::TestAlloc(int part) {
    if (part == 0) {
        for (const auto& [blueprintId, pool] : poolsByBlueprint) {
            pool->Clear(DestroyObject);
        }
    } else if (part == 1) {
        poolsByBlueprint.clear();
    } else if (part == 2) {
        trackedInstances.clear();
    }
}

void BlueprintInstancePool::DestroyObject(engine::Object& object) {
    SceneObjectPool::NodeOf(object).Destroy();
}

}  // namespace grix
