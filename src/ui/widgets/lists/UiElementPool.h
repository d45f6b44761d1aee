#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "base/StackTrace.h"
#include "base/Tracked.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/lists/ScrollCulling.h"

namespace grix {

/// Gives back what it holds.
class IReleaseable {
public:
    virtual ~IReleaseable() = default;
    virtual void Release() = 0;
};

/// An entry of a scroll list that its culling shows and hides.
template <class T>
class ICullable {
public:
    virtual ~ICullable() = default;
    virtual void OnSetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual T* GetElement() const = 0;
};

/// Where the pools of UI elements keep their idle instances. The menu framework sets it when it is made.
struct UiElementBlueprintPoolContext {
    static inline Ref<Node> poolContainer;

    /// The local setting `disablePooling`, false before the application root exists.
    static bool IsPoolingDisabled();
    /// Calls back with the new value of `disablePooling` whenever it changes.
    static void OnPoolingDisabledChanged(Tracked& owner, std::function<void(bool)> handler);

    /// The element type of each pool made so far, in order.
    static inline std::vector<std::type_index> typesOfPools;
};

/// One pool per element type, keeping idle instances of each template under a hidden root and handing them out
/// again, reset and placed as fresh copies are. The local setting `disablePooling` switches it off: released
/// instances then stay where they are, and `Get` makes new ones.
template <class T>
    requires std::derived_from<T, IClearable> && std::derived_from<T, Component>
class UiElementBlueprintPool : public Tracked {
public:
    static T* Get(const Node* blueprint, Node* parent) { return Instance().GetInstance(blueprint, parent); }
    /// The same, giving `preferred` when it is idle in that template's stack: an element that shows what it
    /// showed before has less to change.
    static T* Get(const Node* blueprint, Node* parent, const T* preferred) {
        Instance().PutOnTop(blueprint, preferred);
        return Instance().GetInstance(blueprint, parent);
    }
    static void Release(T* instance, const Node* blueprint) { Instance().ReleaseInstance(instance, blueprint); }
    static void Prewarm(const Node* blueprint, int amount) { Instance().PrewarmInstances(blueprint, amount); }
    /// "Card pool: 5": the idle instances over all templates.
    static std::string GetPoolSizeToString() {
        return fmt::format("{} pool: {}", engine::ShortTypeName(typeid(T)), Instance().IdleCount());
    }
    static bool IsDisabled() { return Instance().disabled; }
    static Node* PoolRoot() { return Instance().poolRoot.Get(); }

private:
    struct Stack {
        Ref<Node> blueprint;
        std::vector<Ref<T>> instances;
    };

    UiElementBlueprintPool() {
        UiElementBlueprintPoolContext::typesOfPools.emplace_back(typeid(T));
        disabled = UiElementBlueprintPoolContext::IsPoolingDisabled();
        UiElementBlueprintPoolContext::OnPoolingDisabledChanged(*this,
                                                                [this](bool isDisabled) { disabled = isDisabled; });
    }

    static UiElementBlueprintPool& Instance() {
        static UiElementBlueprintPool pool;
        pool.EnsureRoot();
        return pool;
    }

    void EnsureRoot() {
        if (poolRoot.Get()) {
            return;
        }
        poolsByBlueprint.clear();
        Node* container = UiElementBlueprintPoolContext::poolContainer.Get();
        Node& root = Node::Create(fmt::format("{} Pool", ReadableTypeName(typeid(T))), container);
        root.AddComponent<RectTransform>().SetSize(Vector2(265, 520));
        root.SetActive(false);
        if (container == nullptr) {
            root.MakePersistent();
        }
        poolRoot = &root;
    }

    /// Drops the stacks of templates that no longer exist, with their idle instances, which nothing can hand out
    /// again (a screen that is made anew makes its templates anew), and finds or makes the one of this template.
    Stack& StackFor(const Node* blueprint) {
        std::erase_if(poolsByBlueprint, [](const Stack& stack) {
            if (stack.blueprint.Get() != nullptr) {
                return false;
            }
            for (const Ref<T>& idle : stack.instances) {
                if (T* instance = idle.Get()) {
                    instance->GetNode().Destroy();
                }
            }
            return true;
        });
        for (Stack& stack : poolsByBlueprint) {
            if (stack.blueprint.Get() == blueprint) {
                return stack;
            }
        }
        return poolsByBlueprint.emplace_back(Stack{const_cast<Node*>(blueprint), {}});
    }

    T* GetInstance(const Node* blueprint, Node* parent) {
        if (blueprint == nullptr) {
            GrixLogger::LogError("UiElementBlueprintPool.GetInstanceInternal() - Blueprint null!");
            GrixLogger::LogError("UiElementBlueprintPool.GetInstanceInternal() - Failed to instantiate blueprint!");
            return nullptr;
        }
        for (;;) {
            Stack& stack = StackFor(blueprint);
            if (stack.instances.empty()) {
                T* made = RenderUtil::InstantiateBlueprint<T>(blueprint, parent);
                if (made == nullptr) {
                    GrixLogger::LogError(
                        "UiElementBlueprintPool.GetInstanceInternal() - Failed to instantiate blueprint!");
                }
                return made;
            }
            T* result = stack.instances.back().Get();
            stack.instances.pop_back();
            if (result == nullptr) {
                GrixLogger::LogError("UiElementBlueprintPool.GetInstanceInternal() - Result is null!");
                continue;
            }
            Node& node = result->GetNode();
            if (parent != nullptr) {
                node.SetParent(parent, engine::Keep::World);
                RectTransform* rect = node.FindRect();
                const RectTransform* source = blueprint->FindRect();
                if (rect == nullptr) {
                    GrixLogger::LogError("UiElementBlueprintPool.GetInstanceInternal() - Result transform is null!");
                } else {
                    node.SetLocalScale(blueprint->LocalScale());
                    node.SetLocalPosition(blueprint->LocalPosition());
                    // The move kept its place in the world, which is the place of its last list: it takes the
                    // blueprint's place in the new one.
                    if (source != nullptr) {
                        rect->SetAnchorMin(source->AnchorMin());
                        rect->SetAnchorMax(source->AnchorMax());
                        rect->SetSizeDelta(source->SizeDelta());
                        rect->SetAnchoredPosition(source->AnchoredPosition());
                    }
                }
            }
            node.SetActive(true);
            return result;
        }
    }

    void PutOnTop(const Node* blueprint, const T* preferred) {
        if (blueprint == nullptr || preferred == nullptr) {
            return;
        }
        std::vector<Ref<T>>& instances = StackFor(blueprint).instances;
        const auto found = std::find_if(instances.begin(), instances.end(),
                                        [preferred](const Ref<T>& idle) { return idle.Get() == preferred; });
        if (found != instances.end()) {
            std::iter_swap(found, instances.end() - 1);
        }
    }

    void ReleaseInstance(T* instance, const Node* blueprint) {
        if (instance == nullptr || disabled) {
            return;
        }
        Node& node = instance->GetNode();
        node.SetActive(false);
        node.SetParent(poolRoot.Get(), engine::Keep::World);
        instance->Clear();
        if (blueprint != nullptr) {
            StackFor(blueprint).instances.emplace_back(instance);
        }
    }

    void PrewarmInstances(const Node* blueprint, int amount) {
        if (disabled || blueprint == nullptr) {
            return;
        }
        Stack& stack = StackFor(blueprint);
        for (int count = 0; count < amount; ++count) {
            if (T* made = RenderUtil::InstantiateBlueprint<T>(blueprint, poolRoot.Get())) {
                stack.instances.emplace_back(made);
            }
        }
    }

    int IdleCount() const {
        int count = 0;
        for (const Stack& stack : poolsByBlueprint) {
            count += static_cast<int>(stack.instances.size());
        }
        return count;
    }

    bool disabled = false;
    std::vector<Stack> poolsByBlueprint;
    Ref<Node> poolRoot;
};

/// Placed on each entry of a long list: holds at most one element, taken from the pool of its type while the entry
/// is on screen and given back when it leaves. Its visibility comes from the `ScrollRectCullableElement2` on its node
/// and from screens that show or hide entries themselves.
template <class T>
    requires std::derived_from<T, IClearable>
class UiElementContainer : public Component, public ICullable<T>, public IReleaseable {
public:
    using ElementCallback = std::function<void(T&)>;

    /// `onSetFullyVisible` and `onRelease` may be empty. Leaves the visibility and a held element alone.
    void Init(ElementCallback initCallback, const Node* elementBlueprint, ElementCallback fullyVisibleCallback = {},
              ElementCallback releaseCallback = {}) {
        onInit = std::move(initCallback);
        blueprint = const_cast<Node*>(elementBlueprint);
        onSetFullyVisible = std::move(fullyVisibleCallback);
        onRelease = std::move(releaseCallback);
        scrollRectCullableElement2 = GetNode().template GetComponent<ScrollRectCullableElement2>();
        if (ScrollRectCullableElement2* culling = scrollRectCullableElement2.Get(); culling != nullptr) {
            culling->onSetVisible.Unsubscribe(this);
            culling->onSetFullyVisible.Unsubscribe(this);
            culling->onSetVisible.Subscribe(this, [this](bool shown) { OnSetVisible(shown); });
            culling->onSetFullyVisible.Subscribe(this, [this](bool shown) { OnSetFullyVisible(shown); });
        }
        isInitialized = true;
    }

    void OnSetVisible(bool shown) override {
        if (!isInitialized || shown == visible) {
            return;
        }
        visible = shown;
        if (shown) {
            InitElement();
        } else {
            ReleaseElement();
        }
    }

    void OnSetFullyVisible(bool shown) {
        if (shown && element.Get() && onSetFullyVisible) {
            onSetFullyVisible(*element);
        }
    }

    void Release() override {
        visible = false;
        ReleaseElement();
    }

    bool IsVisible() const override { return visible; }
    T* GetElement() const override { return element.Get(); }
    bool IsInitialized() const { return isInitialized; }

    /// The next cull reports full visibility again.
    void ResetFullyVisible() {
        if (scrollRectCullableElement2.Get()) {
            scrollRectCullableElement2->Reset();
        }
    }

private:
    void InitElement() {
        if (element.Get()) {
            UiElementBlueprintPool<T>::Release(element.Get(), blueprint.Get());
        }
        element = UiElementBlueprintPool<T>::Get(blueprint.Get(), &GetNode());
        if (element.Get()) {
            if (onInit) {
                onInit(*element);
            }
            element->GetNode().SetActive(true);
        }
    }

    void ReleaseElement() {
        T* held = element.Get();
        if (held == nullptr) {
            element = nullptr;
            return;
        }
        if (onRelease) {
            onRelease(*held);
        }
        UiElementBlueprintPool<T>::Release(held, blueprint.Get());
        element = nullptr;
    }

    Ref<T> element;
    bool visible = false;
    Ref<Node> blueprint;
    ElementCallback onInit;
    ElementCallback onSetFullyVisible;
    ElementCallback onRelease;
    Ref<ScrollRectCullableElement2> scrollRectCullableElement2;
    bool isInitialized = false;
};

/// The containers of a list by id, made from one container template, so that the list can be rebuilt without making
/// them again.
template <class TC, class TE>
    requires std::derived_from<TC, ICullable<TE>> && std::derived_from<TC, IReleaseable>
class UiElementContainerCache {
public:
    explicit UiElementContainerCache(const Node& containerTemplate)
        : containerBlueprint(const_cast<Node*>(&containerTemplate)) {}

    /// A known container moves under `parent` at `siblingIndex`; a new one is appended last.
    TC* GetContainer(const std::string& id, Node& parent, int siblingIndex) {
        if (auto found = allContainers.find(id); found != allContainers.end() && found->second.Get()) {
            TC& container = *found->second;
            Node& node = container.GetNode();
            if (node.Parent() != &parent) {
                node.SetParent(&parent, engine::Keep::Local);
                if (auto* culling = node.template GetComponent<ScrollRectCullableElement2>()) {
                    culling->DetachFromOwner();
                    culling->AttachToOwner();
                }
            }
            node.SetSiblingIndex(siblingIndex);
            return &container;
        }
        TC* made = RenderUtil::InstantiateBlueprint<TC>(containerBlueprint.Get(), &parent);
        if (made == nullptr) {
            return nullptr;
        }
        made->GetNode().SetName(fmt::format("{}Container-{}", EnclosingTypeName(), id));
        allContainers[id] = made;
        return made;
    }

    TC* GetContainer(const std::string& id) const {
        auto found = allContainers.find(id);
        return found != allContainers.end() ? found->second.Get() : nullptr;
    }

    /// Gives back every element and forgets the containers, which stay where they are.
    void Release() {
        for (auto& [id, container] : allContainers) {
            if (TC* alive = container.Get()) {
                static_cast<IReleaseable&>(*alive).Release();
            }
        }
        allContainers.clear();
    }

    void CallOnAllVisibleElements(const std::function<void(TE*)>& callback) const {
        for (const auto& [id, container] : allContainers) {
            if (const TC* alive = container.Get(); alive != nullptr && alive->IsVisible()) {
                callback(alive->GetElement());
            }
        }
    }

    const std::map<std::string, Ref<TC>>& AllContainers() const { return allContainers; }

private:
    /// The class that encloses the container class, empty for one at namespace level.
    static std::string EnclosingTypeName() {
        const std::string full = ReadableTypeName(typeid(TC));
        const std::string plain = full.substr(0, full.find('<'));
        const size_t last = plain.rfind("::");
        if (last == std::string::npos) {
            return {};
        }
        const std::string scope = plain.substr(0, last);
        const size_t before = scope.rfind("::");
        const std::string enclosing = before == std::string::npos ? scope : scope.substr(before + 2);
        // A namespace is no enclosing type: only a name that starts with a capital letter is taken as a class.
        return !enclosing.empty() && std::isupper(static_cast<unsigned char>(enclosing.front())) ? enclosing
                                                                                                 : std::string{};
    }

    std::map<std::string, Ref<TC>> allContainers;
    Ref<Node> containerBlueprint;
};

}  // namespace grix
