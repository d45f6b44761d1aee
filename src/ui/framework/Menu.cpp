/*
 * Moves a menu holder between three things: a template, an inactive placeholder node and the live
 * instance. The placeholder records the parent and sibling index; first use swaps it for an
 * instance at that spot, and Release puts a new placeholder there before destroying the instance,
 * so the cycle can repeat. The template is given directly or loaded through the bundle reference,
 * and a holder that keeps its template on disk drops it on release and loads it again when next
 * needed.
 */
#include "ui/framework/Menu.h"

#include "base/StackTrace.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {

bool MenuHolder::OfferDownload(DownloadGroupId groupId, std::function<void()> onDownloaded, MenuSystems& menuSystems) {
    return UIUtils::WaitForDownload(groupId, std::move(onDownloaded), nullptr, menuSystems);
}

namespace {

constexpr std::string_view kPlaceholderSuffix = "(Placeholder)";

}  // namespace

MenuHolder::MenuHolder(const Node* blueprint, Node& transform, bool lazyInstantiateMenu, const std::type_info& menuType)
    : blueprint(blueprint),
      menuLifecycleState(lazyInstantiateMenu ? MenuLifecycleState::Loaded : MenuLifecycleState::Instantiated),
      menuLoadType(lazyInstantiateMenu ? DynamicMenuLoadType::LoadInMemory : DynamicMenuLoadType::InstantiateDirectly),
      menuType(menuType) {
    // Without lazy instantiation there is no placeholder; the derived constructor makes the
    // instance straight away through InstantiateAtDeclaration.
    if (lazyInstantiateMenu) {
        CreatePlaceholder(transform, -1, TemplateName());
    }
}

MenuHolder::MenuHolder(AssetBundleReference reference, Node& transform, DynamicMenuLoadType loadType,
                       const std::type_info& menuType, bool holdPlace)
    : reference(std::move(reference)), menuLoadType(loadType), menuType(menuType) {
    if (loadType == DynamicMenuLoadType::LoadInMemory) {
        LoadDynamicBlueprint();
    }
    // A menu made at once needs no placeholder unless its creation is deferred; a deferred one is
    // later created by InstantiateFromPlaceholder, which cannot work without it.
    if (loadType != DynamicMenuLoadType::InstantiateDirectly || holdPlace) {
        const Node* direct = this->reference->GetAsset<Node>();
        CreatePlaceholder(transform, -1, direct != nullptr ? direct->Name() : this->reference->AssetName());
    }
}

std::string MenuHolder::TemplateName() const {
    if (blueprint != nullptr) {
        return blueprint->Name();
    }
    return reference ? reference->AssetName() : std::string();
}

std::string MenuHolder::GetName() const {
    return TemplateName();
}

void MenuHolder::CreatePlaceholder(Node& parent, int index, const std::string& name) {
    Node& placeholder = Node::Create(name + std::string(kPlaceholderSuffix), &parent);
    placeholder.SetActive(false);
    // A negative index, as both constructors pass, leaves the new node where creation put it.
    if (index >= 0) {
        placeholder.SetSiblingIndex(index);
    }
    tempObject = &placeholder;
}

void MenuHolder::LoadDynamicBlueprint() {
    menuLifecycleState = MenuLifecycleState::Loaded;
    if (!reference) {
        return;
    }
    const std::string assetName = reference->AssetName();
    blueprint = GrixAssets::LoadAsset<Node>(*reference, assetName);
    if (blueprint == nullptr) {
        GrixLogger::LogError("Blueprint: {} not found in asset bundle: {} type: {}", assetName,
                             reference->AssetBundleName(), ReadableTypeName(menuType));
    }
}

Node* MenuHolder::InitialiseMenu(Node& parent, int index) {
    // The template is missing on first use of a menu kept on disk, and again after each release of
    // one, so it is loaded here on demand.
    if (blueprint == nullptr) {
        LoadDynamicBlueprint();
        if (blueprint == nullptr) {
            return nullptr;
        }
    }
    menuLifecycleState = MenuLifecycleState::Instantiated;
    // The copy is made inactive, so that its enable hooks wait for its first showing.
    Node& node = engine::InstantiateInactive(*blueprint, &parent);
    node.SetSiblingIndex(index);
    instance = &node;
    return &node;
}

Node* MenuHolder::InstantiateFromPlaceholder() {
    Node* placeholder = tempObject.Get();
    Node* parent = placeholder != nullptr ? placeholder->Parent() : nullptr;
    if (parent == nullptr) {
        return nullptr;
    }
    // The new node takes over the placeholder's index while the placeholder still exists, which
    // keeps the menu's place among its siblings.
    Node* node = InitialiseMenu(*parent, placeholder->SiblingIndex());
    // The placeholder stays after a failed load, so the next Get tries again.
    if (node == nullptr) {
        return nullptr;
    }
    node->SetActive(false);
    placeholder->Destroy();
    // Get and Release both read a set placeholder as a sign that no instance stands there, so it
    // has to be cleared once the instance exists.
    tempObject = nullptr;
    return node;
}

Node* MenuHolder::InstantiateAtDeclaration(Node& transform) {
    Node* node = nullptr;
    if (reference) {
        // The count is taken before the copy is added, so it is the index of the last place: with
        // three children already there, the menu goes to index 3.
        node = InitialiseMenu(transform, transform.ChildCount());
    } else if (blueprint != nullptr) {
        // A template given directly keeps its active flag, so the menu wakes once before it is put away.
        node = &engine::Instantiate(*blueprint, &transform);
        instance = node;
        menuLifecycleState = MenuLifecycleState::Instantiated;
    }
    if (node != nullptr) {
        node->SetActive(false);
    }
    return node;
}

void MenuHolder::Release() {
    Node* node = instance.Get();
    // Releasing a menu that was not yet made, or was already released, does nothing.
    if (node == nullptr || tempObject.Get() != nullptr) {
        return;
    }
    if (blueprint == nullptr) {
        LoadDynamicBlueprint();
    }
    // The parent and index come from the live node, so the placeholder has to be made before that
    // node is destroyed.
    if (Node* parent = node->Parent()) {
        CreatePlaceholder(*parent, node->SiblingIndex(), TemplateName());
    }
    // The screen lets go of its resources while its node still exists. The hook is then cleared,
    // so a menu created again has to have SetMenuRelease called anew.
    if (menuRelease != nullptr) {
        menuRelease->OnMenuRelease();
    }
    node->Destroy();
    instance = nullptr;
    menuRelease = nullptr;
    // Lets the typed holder forget its component, so its next Get goes through the new
    // placeholder.
    OnReleased();
    menuLifecycleState = MenuLifecycleState::LoadedAfterDestroy;
    // Other load types keep their template, and their next instantiation needs no load.
    if (menuLoadType == DynamicMenuLoadType::KeepUnloadedOnDisk) {
        menuLifecycleState = MenuLifecycleState::UnloadedAfterDestroy;
        if (reference) {
            GrixAssets::UnloadAssetBundleGroup(reference->AssetName());
        }
        // Makes InitialiseMenu load the template again, not copy from a pointer into the unloaded
        // bundle.
        blueprint = nullptr;
    }
}

}  // namespace grix
