/*
 * Hands out instances of one blueprint and takes them back for reuse. The waiting list is ordered
 * by return, the oldest in front, and GetInstance takes from either end of it or instantiates when
 * it finds none to take. Instances in use are not recorded, so a holder has to return each one
 * itself.
 */
#include "core/engine/SceneNodePool.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"

namespace grix {

SceneObjectPool::SceneObjectPool(const engine::Object& blueprint, Node* newInstanceParent, bool automaticallySetActive,
                                 bool automaticallySetAsLastSibling, Node* unusedInstancesParent)
    : _blueprint(*blueprint.GetAnchor()),
      _newInstanceParent(newInstanceParent),
      _automaticallySetActive(automaticallySetActive),
      _automaticallySetAsLastSibling(automaticallySetAsLastSibling),
      _unusedInstancesParent(unusedInstancesParent) {}

// Anything that is neither a component nor a node makes the reference cast throw std::bad_cast.
Node& SceneObjectPool::NodeOf(engine::Object& nodeOrComponent) {
    const auto* component = dynamic_cast<Component*>(&nodeOrComponent);
    return component != nullptr ? component->GetNode() : dynamic_cast<Node&>(nodeOrComponent);
}

// With `keepWaiting` 2 and three waiting, the front one is taken; with only two waiting, a new one
// is made. With 0 the back one is taken.
engine::Object& SceneObjectPool::GetInstance(const engine::Object* preferred, int keepWaiting) {
    engine::Object* instance = nullptr;
    if (const auto waiting = std::find(_unused.begin(), _unused.end(), preferred);
        preferred != nullptr && waiting != _unused.end()) {
        instance = waiting->Get();
        _unused.erase(waiting);
    } else if (keepWaiting > 0 && std::ssize(_unused) > keepWaiting) {
        instance = _unused.front();
        _unused.erase(_unused.begin());
    } else if (keepWaiting <= 0 && !_unused.empty()) {
        instance = _unused.back();
        _unused.pop_back();
    }

    // A component blueprint is instantiated through the component, so the result has the type that
    // SceneNodePool casts it to.
    const auto* component = dynamic_cast<Component*>(&*_blueprint);
    if (instance == nullptr && component != nullptr) {
        instance = &engine::Instantiate(*component, _newInstanceParent);
    } else if (instance == nullptr) {
        instance = &engine::Instantiate(NodeOf(*_blueprint), _newInstanceParent);
    } else if (component != nullptr && component->GetNode().FindRect() != nullptr &&
               NodeOf(*instance).FindRect() != nullptr) {
        // Only a reused instance gets here. It takes the blueprint's placement again in place of
        // what its last holder left.
        NodeOf(*instance).GetRect().SetPlacement(component->GetRect().GetPlacement());
    }

    if (_automaticallySetAsLastSibling) {
        NodeOf(*instance).SetAsLastSibling();
    }
    if (_automaticallySetActive) {
        NodeOf(*instance).SetActive(true);
    }
    return *instance;
}

bool SceneObjectPool::ReturnInstanceToPool(engine::Object& instance) {
    // Waiting twice, it would be handed to two holders.
    if (std::find(_unused.begin(), _unused.end(), &instance) != _unused.end()) {
        return false;
    }
    if (_unusedInstancesParent) {
        NodeOf(instance).SetParent(_unusedInstancesParent, Keep::Local);
    }
    // Done whatever `_automaticallySetActive` says. Without that flag, a reused instance is handed
    // out inactive and its holder has to activate it.
    NodeOf(instance).SetActive(false);
    _unused.emplace_back(instance);
    return true;
}

// Takes all the instances before returning the first; returning each at once would hand the same
// one out again. Since waiting ones are taken too, Prewarm(3) with one waiting makes two and
// leaves three.
void SceneObjectPool::Prewarm(int amount) {
    std::vector<engine::Object*> instances;
    for (int i = 0; i < amount; ++i) {
        instances.push_back(&GetInstance());
    }
    for (engine::Object* instance : instances) {
        ReturnInstanceToPool(*instance);
    }
}

void SceneObjectPool::Clear(const std::function<void(engine::Object&)>& perElementCallback) {
    // The list is emptied before the callbacks run, so a callback may use the pool without
    // disturbing this loop. Nothing is destroyed here; that is left to the callback.
    const std::vector<Ref<engine::Object>> waiting = std::exchange(_unused, {});
    for (auto instance = waiting.rbegin(); instance != waiting.rend(); ++instance) {
        if (*instance) {
            CallIfSet(perElementCallback, **instance);
        }
    }
}

}  // namespace grix
