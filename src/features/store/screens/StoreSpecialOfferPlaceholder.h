#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/BlueprintInstancePool.h"
#include "engine/animation/Tween.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/store/screens/IStoreSpecialOffer.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

/// A light stand-in in a long store list that holds the real element only while it is in view. Elements come from the
/// store's pool when there is one, and all placeholders together make at most one a frame: each waits a frame for
/// every placeholder that queued before it.
template <class T>
class APlaceholderStoreSpecialOffer : public Component, public IStoreSpecialOffer {
public:
    void Describe(Archive& archive) override {
        Component::Describe(archive);
        GRIX_FIELDS(archive, elementContainer, scaleInDuration, scaleInCurve);
        GRIX_METHODS(archive, HandleOnCullableElementBecameVisible, HandleOnCullableElementBecameInvisible,
                     OnSetVisible);
    }

    /// `blueprintInstancePool` may be null: the element is then made from its template and destroyed again.
    void Init(BlueprintInstancePool* pool, const T& elementBlueprint, MenuSystems* registry,
              std::shared_ptr<const Product> shown) {
        blueprintInstancePool = pool;
        blueprint = &elementBlueprint;
        menuSystems = registry;
        product = std::move(shown);
        // Until it has made its element it is as tall as the element's template asks, so that the list does not
        // gather every placeholder in view at once.
        if (engine::LayoutElement* own = GetNode().template GetComponent<engine::LayoutElement>();
            own == nullptr || own->PreferredHeight() <= 0) {
            KeepHeight(engine::Layout::PreferredLength(elementBlueprint.GetNode(), engine::Axis::Vertical));
        }
    }

    /// What its cullable element says as it scrolls into view and out of it. One made ahead has not been in view, so
    /// it is not leaving it when told again that it is out of view, as a list shown again tells every element: it goes
    /// back when the list's scroll ahead finds it far away.
    void OnSetVisible(bool visible) {
        if (visible) {
            HandleOnCullableElementBecameVisible();
        } else if (!alwaysVisible && !preparedAhead) {
            HandleOnCullableElementBecameInvisible();
        }
    }

    void HandleOnCullableElementBecameVisible() {
        if (instance) {
            // Made ahead of its view, it is now in sight and goes back only as it leaves; once set up it shows at
            // once, else as soon as it is.
            if (std::exchange(preparedAhead, false) && setUp) {
                Reveal();
            }
            return;
        }
        MakeInstance(false);
    }

    /// Makes the element and sets it up in a later frame while the placeholder is still out of view, so that it only
    /// has to show when it scrolls in; until then it stays inactive, costing no frame anything. It goes back to the
    /// pool as it leaves the view, or by `ReleasePrepared`.
    void PrepareAhead() {
        if (!instance) {
            MakeInstance(true);
        }
    }
    /// Gives back an element made ahead that never came into view.
    void ReleasePrepared() {
        if (preparedAhead) {
            HandleOnCullableElementBecameInvisible();
        }
    }
    bool IsPreparedAhead() const { return preparedAhead; }
    /// Whether its element shows what it was asked to.
    bool IsSetUp() const { return setUp; }
    /// The enabled placeholders, in the order they were enabled.
    static const std::vector<APlaceholderStoreSpecialOffer*>& Enabled() { return enabled; }

    void HandleOnCullableElementBecameInvisible() {
        if (!instance) {
            return;
        }
        AbortInit();
        T& element = *instance;
        instance = nullptr;
        setUp = false;
        preparedAhead = false;
        if (blueprintInstancePool != nullptr && blueprint != nullptr) {
            returned = element;
            blueprintInstancePool->Return(*blueprint, element);
        } else {
            element.GetNode().Destroy();
        }
    }

    void UpdateProduct(bool incremental) override {
        if (instance) {
            instance->UpdateProduct(incremental);
        }
    }
    Node* GetPurchaseStatusLocator() const override {
        return instance ? instance->GetPurchaseStatusLocator() : nullptr;
    }
    Node* GetPurchaseEffectLocator() const override {
        return instance ? instance->GetPurchaseEffectLocator() : nullptr;
    }
    Component& GetNodeBehaviour() override { return *this; }
    void SetAlwaysVisible(bool visible) override {
        alwaysVisible = visible;
        if (visible) {
            HandleOnCullableElementBecameVisible();
        } else {
            HandleOnCullableElementBecameInvisible();
        }
    }
    void OnFullyVisible(bool fullyVisible) override {
        if (instance) {
            instance->OnFullyVisible(fullyVisible);
        }
    }
    StoreSpecialOffer* GetStoreSpecialOffer() override { return instance ? instance->GetStoreSpecialOffer() : nullptr; }
    const std::shared_ptr<const Product>& GetProduct() const override { return product; }
    T* Instance() const { return instance.Get(); }
    /// How many placeholders wait to make their element.
    static int InitQueue() { return initQueue; }
    /// Forgets the waiting placeholders, whose scene is gone.
    static void ResetInitQueue() { initQueue = 0; }

    Ref<Node> elementContainer;
    float scaleInDuration = 0.1f;
    engine::Curve scaleInCurve;

protected:
    /// Shows the element with what the section asked for; false when it shows nothing.
    virtual bool SetupInstance() = 0;
    /// The element keeps no culling of its own under a placeholder.
    virtual void OnInstanceMade(T& made) = 0;

    void OnEnable() override {
        enabled.push_back(this);
        if (instance && !setUp) {
            // Its element was taken before the list was hidden: it is set up in its turn after the list's first frame,
            // which shows what the list showed.
            resumeSetup = true;
        } else if (alwaysVisible) {
            HandleOnCullableElementBecameVisible();
        }
    }
    /// The element stays made while its list is hidden (the store closed, or its section laid out again), so that the
    /// list shown again makes nothing and takes nothing from the pool; one that was still waiting for its turn, or
    /// made ahead of the view, waits again from the next show on.
    void OnDisable() override {
        std::erase(enabled, this);
        if (setUp && instance) {
            // A scale-in cut short by the hide shows the element whole next time.
            instance->GetNode().SetLocalScale(Vector3(1));
        }
        resumeSetup = false;
        AbortInit();
    }
    void OnDestroy() override {
        std::erase(enabled, this);
        AbortInit();
    }
    /// Takes the height of the element it shows, and keeps it once the element has gone out of view.
    void OnFrame() override {
        if (std::exchange(resumeSetup, false) && instance && !setUp) {
            StartSetup(true);
        }
        TakeHeightOfElement();
    }

    std::shared_ptr<const Product> product;

private:
    void MakeInstance(bool ahead) {
        if (!GetNode().IsActiveInHierarchy() || blueprint == nullptr) {
            return;
        }
        T* made = nullptr;
        if (blueprintInstancePool != nullptr) {
            // The element it gave back last, when no other placeholder has taken it since, still shows its offer;
            // the last few given back stay for the placeholders that scroll back into view.
            made = &blueprintInstancePool->GetInstance(*blueprint, &*elementContainer, returned.Get(),
                                                       kElementsKeptForTheirPlaceholders);
            made->GetNode().SetParent(&*elementContainer, engine::Keep::Local);
            made->GetNode().SetLocalPosition(Vector3(0));
        } else {
            made = &engine::Instantiate(*blueprint, &*elementContainer);
        }
        // A pooled element may come from a pool without the menus' services.
        if (menuSystems != nullptr) {
            menuSystems->initializationHelper.SetupInstance(*made);
        }
        instance = made;
        setUp = false;
        OnInstanceMade(*made);
        made->GetNode().SetActive(false);
        preparedAhead = ahead;
        // One made ahead is shown in the next frame at the earliest, so that making and showing share no frame.
        StartSetup(ahead);
    }

    /// Queues the set-up of the element it holds, at the earliest in the next frame when asked.
    void StartSetup(bool notThisFrame) {
        AbortInit();
        queueRefCount = 1;
        const int wait = notThisFrame ? std::max(initQueue, 1) : initQueue;
        ++initQueue;
        StartRoutine(SetupRoutine(wait), "PlaceholderSetup");
    }

    Routine SetupRoutine(int wait) {
        for (int frame = 0; frame < wait; ++frame) {
            co_await Wait::NextFrame();
        }
        if (instance && SetupInstance()) {
            setUp = true;
            // One made ahead waits, inactive, until it comes into view.
            if (!preparedAhead) {
                Reveal();
                co_await Wait::NextFrame();
            }
        }
        AbortInit();
    }

    void TakeHeightOfElement() {
        if (instance && instance->GetNode().IsActive()) {
            KeepHeight(engine::Layout::PreferredLength(instance->GetNode(), engine::Axis::Vertical));
        }
    }

    /// Shows the element that has been set up, scaling in, and takes its height at once, so that the list is laid out
    /// with it in the frame it appears.
    void Reveal() {
        Node& node = instance->GetNode();
        node.SetActive(true);
        TakeHeightOfElement();
        node.SetLocalScale(0.001f);
        engine::Tweens::Scale(node, Vector3(1), scaleInDuration).Eased(scaleInCurve);
        if (menuSystems != nullptr) {
            // The stack itself is unchanged by a new element, which only needs the sorting of its screen.
            menuSystems->modalManager.RemoveDisabledModals(false, nullptr);
            menuSystems->modalManager.UpdateSortingOf(node);
        }
        if (alwaysVisible) {
            instance->OnFullyVisible(true);
        }
    }

    void KeepHeight(float height) {
        if (height <= 0) {
            return;
        }
        auto& element = GetNode().template GetOrAddComponent<engine::LayoutElement>();
        if (element.PreferredHeight() != height) {
            element.SetPreferredHeight(height);
        }
    }

    void AbortInit() {
        initQueue -= queueRefCount;
        queueRefCount = 0;
    }

    static inline int initQueue = 0;
    static inline std::vector<APlaceholderStoreSpecialOffer*> enabled;
    /// About two screens of a store list.
    static constexpr int kElementsKeptForTheirPlaceholders = 8;

    OptionalRef<T> instance;
    /// The element last given back to the pool.
    OptionalRef<T> returned;
    BlueprintInstancePool* blueprintInstancePool = nullptr;
    const T* blueprint = nullptr;
    MenuSystems* menuSystems = nullptr;
    bool alwaysVisible = false;
    /// Whether the element was made ahead of the view and has not come into it since.
    bool preparedAhead = false;
    /// Whether the element has been shown with the placeholder's product.
    bool setUp = false;
    /// Whether its element waits to be set up since the list was shown again.
    bool resumeSetup = false;
    int queueRefCount = 0;
};

/// The placeholder of a store section's offer element, which shows the element with the arguments of its last Show
/// each time it makes one.
class StoreSpecialOfferPlaceholder : public APlaceholderStoreSpecialOffer<StoreSpecialOffer> {
public:
    bool Show(const Universe::OfferTrigger* trigger, std::shared_ptr<const Product> product,
              const std::string& productDisplayLocation, ProductState productState, OnPurchase onPurchase,
              bool disableButtonWhenPurchasePending, const std::string& assetBundleGroup,
              const std::string& uiTrackingId, bool showCantAfford) override;

protected:
    bool SetupInstance() override;
    void OnInstanceMade(StoreSpecialOffer& made) override;

private:
    const Universe::OfferTrigger* trigger = nullptr;
    std::string productDisplayLocation;
    ProductState productState = ProductState::Active;
    OnPurchase onPurchase;
    bool disableButtonWhenPurchasePending = true;
    std::string assetBundleGroup;
    std::string uiTrackingId;
    bool showCantAfford = true;
};

}  // namespace grix
