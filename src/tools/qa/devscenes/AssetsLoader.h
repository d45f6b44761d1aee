#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Dropdown;
class Label;
}  // namespace grix::engine

namespace grix {

/// One entry of the asset loading tool: a name, and a button that loads or unloads it.
class AssetsLoaderItem : public Component {
public:
    using Action = std::function<void(const std::string&)>;

    void Describe(Archive& archive) override;

    void Load(std::string name, Action onLoad, Action onUnload);
    /// Loads what is unloaded and unloads what is loaded.
    void ButtonPressed();
    void LoadAsset();
    void UnloadAsset();
    /// Asks the bundle cache whether the bundle of this entry is open.
    void RefreshStatus();

    const std::string& BundleName() const { return _bundleName; }
    bool IsLoaded() const { return _loaded; }

    Ref<engine::Label> text;
    /// The text of the entry's button.
    Ref<engine::Label> button;

private:
    std::string _bundleName;
    bool _loaded = false;
    Action _onLoad;
    Action _onUnload;
};

/// One page of the asset loading tool, with the mark of the chosen tab.
class AssetsLoaderTab : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> activeBackground;
    Ref<Node> container;
};

/// Keeps the objects of a data-asset scene loaded for as long as that scene is; it does nothing else.
class AssetsLoaderObjectHolder : public Component {
public:
    void Describe(Archive& archive) override;

    std::vector<Ref<engine::Object>> objectsHolder;
};

/// The developer scene that measures what loading and unloading content costs: every bundle of the build by folder,
/// every built-in resource of the resource manifest and four scenes of designed data, each with a button that loads
/// or unloads it, and buttons for whole groups. Each action shows how long it took and by how much the used memory
/// changed. The scene starts on its own and builds the asset front itself.
class AssetsLoader : public Component {
public:
    using Completion = std::function<void()>;
    using MeasuredAction = std::function<void(Completion)>;

    /// The group that keeps every bundle the tool loads open.
    static inline const std::string kBundleGroup = "AssetsLoader";
    static constexpr std::string_view kRootCategory = "[root]";
    static constexpr std::string_view kResourcesManifest = "ResourcesManifest";
    /// Each names a scene "AssetsLoader_" + name that holds that designed data.
    static constexpr std::array<std::string_view, 4> kContentAssets = {"FullUniverse", "MenuSetup", "OnlyLevels",
                                                                       "OnlyItems"};
    static constexpr std::string_view kContentScenePrefix = "AssetsLoader_";

    /// The folder of a bundle's name, its hash removed; "[root]" for a name without one.
    static std::string GetCategory(std::string_view bundleName);
    /// The last piece of a name.
    static std::string GetLabel(std::string_view name);
    /// "Last Action: " with the sign of the change and its size.
    static std::string FormatMemoryChange(double changeMb);
    /// What the process uses, in megabytes.
    static double GetNativeMemory();

    void Describe(Archive& archive) override;

    // The template's buttons.
    void ChangeCategory();
    void ChangeTab(int index);
    void LoadAllBundlesInCategory();
    void LoadAllBundles();
    void UnloadAllBundles();
    void RefreshStatuses();
    void LoadAllResources();
    void UnloadAllResources();
    void UnloadUnusedAssets();
    void OnSetLoadDependencies(bool value);
    void OnSetLoadAllAssets(bool value);

    void LoadCategory(const std::string& category);
    /// Times the action and measures the memory it changed; the action calls the completion it is given once.
    void ExecuteAction(MeasuredAction action);
    void RefreshMemory();

    void loadBundle(const std::string& name);
    void unloadBundle(const std::string& name);
    void LoadResource(const std::string& name);
    void UnloadResource(const std::string& name);
    void LoadContentAsset(const std::string& name);
    void UnloadContentAsset(const std::string& name);

    const OrderedMap<std::string, std::vector<AssetsLoaderItem*>>& BundleItemsPerCategory() const {
        return _bundleItemsPerCategory;
    }
    const std::vector<AssetsLoaderItem*>& ResourceItems() const { return _resourceItems; }
    const std::vector<AssetsLoaderItem*>& ContentAssetItems() const { return contentAssetItems; }
    const std::string& CurrentCategory() const { return _currentCategory; }
    bool IsLoadedResource(const std::string& name) const { return _loadedResourceObjects.contains(name); }
    /// Whether a measured action has not completed yet.
    bool IsMeasuring() const { return _blockRefreshMemory; }

    Ref<engine::Label> memoryCounter;
    Ref<engine::Label> lastActionMemoryCounter;
    Ref<engine::Label> statusText;
    Ref<AssetsLoaderItem> itemBlueprint;
    Ref<Node> itemsContainer;
    Ref<Node> resourcesContainer;
    Ref<Node> contentAssetsContainer;
    Ref<engine::Dropdown> categoriesDropdown;
    std::vector<Ref<AssetsLoaderTab>> tabs;

protected:
    void OnStart() override;

private:
    AssetsLoaderItem& MakeItem(Node& parent, std::string name, AssetsLoaderItem::Action onLoad,
                               AssetsLoaderItem::Action onUnload);
    void AddBundleItems();
    void AddResourceItems();
    void AddContentAssetItems();
    void LoadAllOf(const std::vector<AssetsLoaderItem*>& items);
    static void ReleaseUnreferencedAssets();
    Routine CompleteWhenSceneUnloaded(std::string sceneName, Completion onDone);

    OrderedMap<std::string, std::vector<AssetsLoaderItem*>> _bundleItemsPerCategory;
    std::vector<AssetsLoaderItem*> _resourceItems;
    std::vector<AssetsLoaderItem*> contentAssetItems;
    OrderedMap<std::string, Ref<engine::Object>> _loadedResourceObjects;
    std::string _currentCategory;
    bool _blockRefreshMemory = false;
    bool _isAllBundlesOperation = false;
    std::chrono::steady_clock::time_point actionStart;
    double actionStartMemory = 0;
};

}  // namespace grix
