#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Component.h"
#include "settings/DownloadGroupId.h"
#include "ui/framework/IMenu.h"

namespace grix {

class MenuSystems;

/// What every menu holder does whatever its screen class: the template, the placeholder that marks where the menu
/// will live, and the instance's node.
class MenuHolder : public IMenu {
public:
    Node* GetSceneNode() const override { return instance.Get(); }
    std::string GetName() const override;
    MenuLifecycleState GetLifecycle() const override { return menuLifecycleState; }
    void SetMenuRelease(IMenuRelease* release) override { menuRelease = release; }
    void Release() override;

    bool IsInstantiated() const { return menuLifecycleState == MenuLifecycleState::Instantiated; }
    DynamicMenuLoadType LoadType() const { return menuLoadType; }
    /// The inactive node that stands where the menu will be; null while the menu is instantiated.
    Node* Placeholder() const { return tempObject.Get(); }
    bool IsBlueprintLoaded() const { return blueprint != nullptr; }
    /// The screen class that the holder makes.
    const std::type_info& MenuType() const { return menuType; }
    /// The menu as an untyped pointer to its screen class, made on first use with `canCreate`; see `MenuOf`.
    virtual void* Instance(bool canCreate) = 0;

protected:
    MenuHolder(const Node* blueprint, Node& transform, bool lazyInstantiateMenu, const std::type_info& menuType);
    /// With `holdPlace`, a holder made at once puts a placeholder where a lazy one would, and is made from it later.
    MenuHolder(AssetBundleReference reference, Node& transform, DynamicMenuLoadType loadType,
               const std::type_info& menuType, bool holdPlace = false);

    /// Instantiates the template under `parent` at that sibling index, inactive. Null when it cannot be loaded.
    Node* InitialiseMenu(Node& parent, int index);
    void LoadDynamicBlueprint();
    /// The placeholder is gone; the instance stands in its place.
    Node* InstantiateFromPlaceholder();
    /// For a holder declared with InstantiateDirectly.
    Node* InstantiateAtDeclaration(Node& transform);
    virtual void OnReleased() = 0;
    /// Shows the download popup for the group's missing bundles, with `onDownloaded` for when they are in; false,
    /// calling nothing, when nothing is missing or there is no download popup.
    static bool OfferDownload(DownloadGroupId groupId, std::function<void()> onDownloaded, MenuSystems& menuSystems);

    Ref<Node> instance;

private:
    void CreatePlaceholder(Node& parent, int index, const std::string& name);
    std::string TemplateName() const;

    const Node* blueprint = nullptr;
    Ref<Node> tempObject;
    IMenuRelease* menuRelease = nullptr;
    std::optional<AssetBundleReference> reference;
    MenuLifecycleState menuLifecycleState = MenuLifecycleState::Unloaded;
    DynamicMenuLoadType menuLoadType = DynamicMenuLoadType::KeepUnloadedOnDisk;
    const std::type_info& menuType;
};

/// Declares one menu of the registry without creating it: the menu is instantiated from its template on first use,
/// initialised by the callback, and can be released again. `T` is the screen's component, an IMenuView.
template <class T>
class Menu final : public MenuHolder {
public:
    using InitCallback = std::function<void(T&, Menu<T>&)>;

    Menu(const Node& blueprint, InitCallback initCallback, Node& transform, bool lazyInstantiateMenu)
        : MenuHolder(&blueprint, transform, lazyInstantiateMenu, typeid(T)), initCallback(std::move(initCallback)) {
        if (!lazyInstantiateMenu) {
            Adopt(InstantiateAtDeclaration(transform));
        }
    }

    /// A holder made at once is made here unless `deferred`: then it holds its place until its first `Get`, which the
    /// registry runs for its eager menus in the order of its table once all are declared.
    Menu(AssetBundleReference reference, InitCallback initCallback, Node& transform, DynamicMenuLoadType loadType,
         bool deferred = false)
        : MenuHolder(std::move(reference), transform, loadType, typeid(T), deferred),
          initCallback(std::move(initCallback)) {
        if (loadType == DynamicMenuLoadType::InstantiateDirectly && !deferred) {
            Adopt(InstantiateAtDeclaration(transform));
        }
    }

    /// The menu, instantiated on the first call. Null only when its template cannot be loaded.
    T* Get() {
        if (menu.Get() != nullptr || Placeholder() == nullptr) {
            return menu.Get();
        }
        Adopt(InstantiateFromPlaceholder());
        return menu.Get();
    }

    T* GetOrCreate(bool canCreate) { return canCreate ? Get() : menu.Get(); }
    void* Instance(bool canCreate) override { return GetOrCreate(canCreate); }

    void Show(const std::function<void(T&)>& showCallback) {
        if (T* shown = Get()) {
            showCallback(*shown);
        }
    }

    /// Shows the menu once the group's bundles are on the device: at once when nothing is missing, else after the
    /// download popup has fetched them; nothing when the player leaves that popup.
    void ShowWhenDownloaded(std::function<void(T&)> showCallback, DownloadGroupId downLoadGroupId,
                            MenuSystems& menuSystems) {
        const auto show = [this, showCallback] {
            if (T* shown = Get()) {
                showCallback(*shown);
            }
        };
        if (!OfferDownload(downLoadGroupId, show, menuSystems)) {
            show();
        }
    }

    bool IsInitialized() const override { return menu.Get() != nullptr; }
    bool IsOpen() const override {
        const T* shown = menu.Get();
        return shown != nullptr && static_cast<const IMenuView*>(shown)->IsOpen();
    }
    void Close() override {
        if (IsOpen()) {
            static_cast<IMenuView*>(menu.Get())->Close();
        }
    }

private:
    void Adopt(Node* node) {
        if (node == nullptr) {
            return;
        }
        menu = node->GetComponent<T>();
        if (menu.Get() != nullptr && initCallback) {
            initCallback(*menu.Get(), *this);
        }
    }

    void OnReleased() override { menu = nullptr; }

    Ref<T> menu;
    InitCallback initCallback;
};

/// The menu of a registry holder: made on first use with `canCreate`, otherwise only one that exists; none for a holder
/// that was never declared. It needs no more of the screen's class than its name, so the registry's accessors and
/// their callers need no screen's header.
template <class T>
T* MenuOf(Menu<T>* holder, bool canCreate) {
    // A final holder's own Instance may be called directly: the feature that declares the holder makes it.
    return holder != nullptr ? static_cast<T*>(static_cast<MenuHolder*>(holder)->Instance(canCreate)) : nullptr;
}

}  // namespace grix
