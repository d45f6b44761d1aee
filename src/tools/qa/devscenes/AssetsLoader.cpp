/*
 * Builds one button entry per bundle, per line of the resource manifest and per content scene, and
 * wires each to a load and an unload method of the tool. A press runs from the entry through its
 * stored callback into ExecuteAction, which notes time and memory, runs the work and shows the
 * difference once the work calls its completion. Bundle and resource work completes inside the
 * call, while content scenes complete later. While an action runs, _blockRefreshMemory holds the
 * periodic memory display still.
 */
#include "tools/qa/devscenes/AssetsLoader.h"

#include <cmath>

#include <fmt/format.h>

#include "base/Strings.h"
#include "core/assets/AssetBundleAssetCache.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/Performance.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/Memory.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Dropdown.h"

namespace grix {
namespace {

constexpr double kBytesPerMb = 1024.0 * 1024.0;
constexpr float kMemoryRefreshSeconds = 1;
constexpr std::string_view kLoadText = "Load";
constexpr std::string_view kUnloadText = "Unload";

/// To a tenth of a megabyte, so that a small bundle still shows.
double RoundToTenth(double megabytes) {
    // For example 12.34 becomes 123.4, rounds to 123 and comes back as 12.3.
    return std::round(megabytes * 10) / 10;
}

}  // namespace

void AssetsLoaderItem::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, text, button);
    GRIX_METHODS(archive, ButtonPressed);
}

// The callbacks later receive the full name; the label shows its last piece, so "ui/icons" appears
// as "icons".
void AssetsLoaderItem::Load(std::string name, Action onLoad, Action onUnload) {
    _bundleName = std::move(name);
    _onLoad = std::move(onLoad);
    _onUnload = std::move(onUnload);
    text->SetText(AssetsLoader::GetLabel(_bundleName));
}

void AssetsLoaderItem::ButtonPressed() {
    if (_loaded) {
        UnloadAsset();
    } else {
        LoadAsset();
    }
    _loaded = !_loaded;
}

void AssetsLoaderItem::LoadAsset() {
    // The caption names what the next press does, not the present state.
    button->SetText(kUnloadText);
    CallIfSet(_onLoad, _bundleName);
}

void AssetsLoaderItem::UnloadAsset() {
    button->SetText(kLoadText);
    CallIfSet(_onUnload, _bundleName);
}

void AssetsLoaderItem::RefreshStatus() {
    // The initialisation check comes first so that the cache is not asked for before the asset
    // front exists.
    _loaded = GrixAssets::IsInitialized() && GrixAssets::AssetCache().GetGroups(_bundleName) != nullptr;
    button->SetText(_loaded ? kUnloadText : kLoadText);
}

void AssetsLoaderTab::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, activeBackground, container);
}

void AssetsLoaderObjectHolder::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, objectsHolder);
}

// "a/b/c" gives "a/b", as the split is at the last slash; "c" has no slash and falls under
// "[root]".
std::string AssetsLoader::GetCategory(std::string_view bundleName) {
    const size_t slash = bundleName.rfind('/');
    return std::string(slash == std::string_view::npos ? kRootCategory : bundleName.substr(0, slash));
}

std::string AssetsLoader::GetLabel(std::string_view name) {
    const size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// The sign is chosen after rounding and the size printed without its own, so -3.24 shows as
// "-3.2", while -0.04 rounds to zero and gets a plus.
std::string AssetsLoader::FormatMemoryChange(double changeMb) {
    const double rounded = RoundToTenth(changeMb);
    return fmt::format("Last Action: {}{} MB", rounded < 0 ? "-" : "+", std::abs(rounded));
}

double AssetsLoader::GetNativeMemory() {
#if defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS
    return IosMemory::GetMemoryUsedIos();
#else
    // Elsewhere the heap in use says best what a load has kept.
    return RoundToTenth(static_cast<double>(engine::Memory::UsedBytes()) / kBytesPerMb);
#endif
}

void AssetsLoader::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, memoryCounter, lastActionMemoryCounter, statusText, itemBlueprint, itemsContainer,
                resourcesContainer, contentAssetsContainer, categoriesDropdown, tabs);
    GRIX_METHODS(archive, ChangeCategory, ChangeTab, LoadAllBundlesInCategory, LoadAllBundles, UnloadAllBundles,
                 RefreshStatuses, LoadAllResources, UnloadAllResources, UnloadUnusedAssets, OnSetLoadDependencies,
                 OnSetLoadAllAssets);
}

// Both checks let the scene run whether or not something else has already set up the registry and
// the asset front. The bundle items must be added before the dropdown is filled, since its options
// are the categories found while adding them.
void AssetsLoader::OnStart() {
    if (!AssetBundleManager::IsInitialized()) {
        AssetBundleManager::Initialize();
    }
    if (!GrixAssets::IsInitialized()) {
        GrixAssets::Init(true);
    }

    AddBundleItems();
    categoriesDropdown->SetOptions(_bundleItemsPerCategory.Keys());
    AddResourceItems();
    AddContentAssetItems();

    LoadCategory(std::string(kRootCategory));
    RefreshMemory();
    ChangeTab(0);
    ScheduleRepeating(kMemoryRefreshSeconds, kMemoryRefreshSeconds, [this] { RefreshMemory(); }, "RefreshMemory");
}

// The lists of the tool keep plain pointers to the items returned here, so an item's node must
// outlive any use of those lists.
AssetsLoaderItem& AssetsLoader::MakeItem(Node& parent, std::string name, AssetsLoaderItem::Action onLoad,
                                         AssetsLoaderItem::Action onUnload) {
    auto& item = Required(RenderUtil::InstantiateBlueprint<AssetsLoaderItem>(&itemBlueprint->GetNode(), &parent));
    item.Load(std::move(name), std::move(onLoad), std::move(onUnload));
    return item;
}

void AssetsLoader::AddBundleItems() {
    for (const std::string& nameWithHash : AssetBundleManager::GetAllBundleNames()) {
        std::string name = AssetBundleManager::GetBundleNameWithoutHash(nameWithHash);
        // Taken before the name is moved into the item; afterwards the name could no longer be
        // relied on.
        const std::string category = GetCategory(name);
        AssetsLoaderItem& item = MakeItem(
            *itemsContainer, std::move(name), [this](const std::string& bundle) { loadBundle(bundle); },
            [this](const std::string& bundle) { unloadBundle(bundle); });
        // Only the chosen category shows.
        item.GetNode().SetActive(false);
        _bundleItemsPerCategory[category].push_back(&item);
    }
}

void AssetsLoader::AddResourceItems() {
    const std::optional<std::string> manifest = engine::Resources::ReadText(kResourcesManifest);
    // A build without the manifest simply gets no resource entries; the rest of the tool still
    // works.
    if (!manifest) {
        return;
    }
    for (const std::string& name : Split(*manifest, '\n', SplitOptions::TrimAndRemoveEmpty)) {
        AssetsLoaderItem& item = MakeItem(
            *resourcesContainer, name, [this](const std::string& resource) { LoadResource(resource); },
            [this](const std::string& resource) { UnloadResource(resource); });
        item.GetNode().SetActive(true);
        _resourceItems.push_back(&item);
    }
}

void AssetsLoader::AddContentAssetItems() {
    for (const std::string_view name : kContentAssets) {
        AssetsLoaderItem& item = MakeItem(
            *contentAssetsContainer, std::string(name), [this](const std::string& asset) { LoadContentAsset(asset); },
            [this](const std::string& asset) { UnloadContentAsset(asset); });
        item.GetNode().SetActive(true);
        contentAssetItems.push_back(&item);
    }
}

// Hides the old category before showing the new one, so choosing the current category again leaves
// it visible. A category without items shows nothing but still becomes the current one.
void AssetsLoader::LoadCategory(const std::string& category) {
    if (const auto* shown = _bundleItemsPerCategory.Find(_currentCategory)) {
        for (AssetsLoaderItem* item : *shown) {
            item->GetNode().SetActive(false);
        }
    }
    if (const auto* chosen = _bundleItemsPerCategory.Find(category)) {
        for (AssetsLoaderItem* item : *chosen) {
            item->GetNode().SetActive(true);
        }
    }
    _currentCategory = category;
}

void AssetsLoader::ChangeCategory() {
    const std::vector<std::string>& options = categoriesDropdown->Options();
    const int chosen = categoriesDropdown->Value();
    // A dropdown value outside the options leaves the shown category as it is.
    if (chosen >= 0 && chosen < static_cast<int>(options.size())) {
        LoadCategory(options[chosen]);
    }
}

// Sets every tab rather than just the chosen one, so no earlier choice has to be remembered. An
// index that matches no tab hides them all.
void AssetsLoader::ChangeTab(int index) {
    for (size_t position = 0; position < tabs.size(); ++position) {
        const bool isChosen = static_cast<int>(position) == index;
        tabs[position]->container->SetActive(isChosen);
        tabs[position]->activeBackground->SetActive(isChosen);
    }
}

// Work may finish inside this call or many frames later, so the result is shown from the
// completion and not after the action returns. Every path of an action must call its completion,
// or the memory display stays blocked and the status stays at "Running". With 120 MB before and
// 131.5 MB after, the last action reads "+11.5 MB".
void AssetsLoader::ExecuteAction(MeasuredAction action) {
    actionStart = std::chrono::steady_clock::now();
    statusText->SetText("Running");
    _blockRefreshMemory = true;
    actionStartMemory = GetNativeMemory();

    action(Bind(this, [this] {
        lastActionMemoryCounter->SetText(FormatMemoryChange(GetNativeMemory() - actionStartMemory));
        // Lifted before RefreshMemory below, which would otherwise skip its update.
        _blockRefreshMemory = false;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - actionStart);
        statusText->SetText(fmt::format("Took {}ms", elapsed.count()));
        RefreshMemory();
    }));
}

void AssetsLoader::RefreshMemory() {
    if (!_blockRefreshMemory) {
        memoryCounter->SetText(fmt::format("MEM: {} MB", GetNativeMemory()));
    }
}

void AssetsLoader::loadBundle(const std::string& name) {
    // During a group load the surrounding ExecuteAction already measures, so a measurement per
    // bundle here would overwrite its start values.
    if (_isAllBundlesOperation) {
        GrixAssets::LoadAssetBundle(name, kBundleGroup);
        return;
    }
    ExecuteAction([name](Completion onDone) {
        GrixAssets::LoadAssetBundle(name, kBundleGroup);
        onDone();
    });
}

void AssetsLoader::unloadBundle(const std::string& name) {
    if (_isAllBundlesOperation) {
        GrixAssets::UnloadAssetBundleGroup(kBundleGroup);
        return;
    }
    ExecuteAction([name](Completion onDone) {
        // Goes by bundle name, because the group is shared by all bundles the tool has loaded and
        // unloading it would drop the others too.
        GrixAssets::AssetCache().UnloadAssetBundle(name);
        onDone();
    });
}

// Loads many bundles as one measured action: three items give one time and one memory change. The
// flag makes loadBundle skip its own measurement. The action runs before ExecuteAction returns,
// which is what allows the items to be captured by reference and the flag to be lowered right
// afterwards; work that finished later would break both.
void AssetsLoader::LoadAllOf(const std::vector<AssetsLoaderItem*>& items) {
    _isAllBundlesOperation = true;
    ExecuteAction([&items](Completion onDone) {
        for (AssetsLoaderItem* item : items) {
            item->LoadAsset();
        }
        onDone();
    });
    _isAllBundlesOperation = false;
}

void AssetsLoader::LoadAllBundlesInCategory() {
    const std::vector<std::string>& options = categoriesDropdown->Options();
    const int chosen = categoriesDropdown->Value();
    if (chosen < 0 || chosen >= static_cast<int>(options.size())) {
        return;
    }
    if (const auto* items = _bundleItemsPerCategory.Find(options[chosen])) {
        LoadAllOf(*items);
    }
}

void AssetsLoader::LoadAllBundles() {
    std::vector<AssetsLoaderItem*> all;
    for (const auto& [category, items] : _bundleItemsPerCategory) {
        all.insert(all.end(), items.begin(), items.end());
    }
    LoadAllOf(all);
}

// Drops the group in one call without visiting the entries; RefreshStatuses sets their buttons
// from the cache.
void AssetsLoader::UnloadAllBundles() {
    ExecuteAction([](Completion onDone) {
        GrixAssets::UnloadAssetBundleGroup(kBundleGroup);
        onDone();
    });
}

// Covers bundle entries alone, as the status is looked up in the bundle cache, where resources and
// content scenes have no entry.
void AssetsLoader::RefreshStatuses() {
    for (const auto& [category, items] : _bundleItemsPerCategory) {
        for (AssetsLoaderItem* item : items) {
            item->RefreshStatus();
        }
    }
}

// Assets go first, so that the memory they give up can be released by the second call.
void AssetsLoader::ReleaseUnreferencedAssets() {
    engine::Assets::UnloadUnused();
    engine::Memory::ReleaseUnused();
}

void AssetsLoader::LoadResource(const std::string& name) {
    ExecuteAction([this, name](Completion onDone) {
        // A resource that is already held is not loaded again, but the action still completes. The
        // stored reference is what marks it as loaded.
        if (!_loadedResourceObjects.contains(name)) {
            const std::string path = engine::Resources::PathOf(name);
            engine::Object* resource = path.empty() ? nullptr : engine::Assets::Load<engine::Object>(path);
            if (resource != nullptr) {
                _loadedResourceObjects.insert_or_assign(name, Ref<engine::Object>(*resource));
            } else {
                GrixLogger::LogError("No built-in resource {}", name);
            }
        }
        onDone();
    });
}

void AssetsLoader::UnloadResource(const std::string& name) {
    ExecuteAction([this, name](Completion onDone) {
        // The reference has to be gone before the release, or the resource would still count as
        // used. A name that was not held skips the costly release.
        if (_loadedResourceObjects.erase(name)) {
            ReleaseUnreferencedAssets();
        }
        onDone();
    });
}

void AssetsLoader::LoadAllResources() {
    ExecuteAction([this](Completion onDone) {
        for (AssetsLoaderItem* item : _resourceItems) {
            item->LoadAsset();
        }
        onDone();
    });
}

void AssetsLoader::UnloadAllResources() {
    ReleaseUnreferencedAssets();
}

void AssetsLoader::UnloadUnusedAssets() {
    ReleaseUnreferencedAssets();
}

void AssetsLoader::OnSetLoadDependencies(bool value) {
    // The setting is static in the cache, so it applies to loads outside this tool as well and
    // outlasts this component.
    AssetBundleAssetCache::loadDependencies = value;
}

void AssetsLoader::OnSetLoadAllAssets(bool value) {
    AssetBundleAssetCache::loadAllAssets = value;
}

// The scene is added to the running one, so the tool itself stays loaded. "OnlyItems" loads
// "AssetsLoader_OnlyItems", and the measurement ends when the load reports completion.
void AssetsLoader::LoadContentAsset(const std::string& name) {
    ExecuteAction([this, name](Completion onDone) {
        const auto load =
            engine::SceneLoading::Load(std::string(kContentScenePrefix) + name, engine::LoadSceneMode::Additive);
        load->onCompleted.Subscribe(this, [onDone] { onDone(); });
    });
}

void AssetsLoader::UnloadContentAsset(const std::string& name) {
    ExecuteAction([this, name](Completion onDone) {
        const std::string sceneName = std::string(kContentScenePrefix) + name;
        // When no unload starts there is nothing to wait for, so the action completes at once.
        if (!engine::SceneLoading::Unload(sceneName)) {
            onDone();
            return;
        }
        StartRoutine(CompleteWhenSceneUnloaded(sceneName, std::move(onDone)));
    });
}

// Takes its arguments by value because the routine runs on after the caller has returned. The
// release waits until the scene can no longer be found, since its objects keep their assets
// referenced until then. Completion comes last, so that the measured change includes the release.
Routine AssetsLoader::CompleteWhenSceneUnloaded(std::string sceneName, Completion onDone) {
    co_await engine::Wait::While([sceneName] { return engine::Scene::Find(sceneName) != nullptr; });
    ReleaseUnreferencedAssets();
    onDone();
}

}  // namespace grix
