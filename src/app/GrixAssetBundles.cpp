/*
 * Brings up the asset bundle registry and loads the shared bundles in stages, where the common
 * game stage first runs the root stage and the root stage first runs the initialisation. Two flags
 * shared by the functions let each stage run once until Reset. With createViews false the registry
 * is still set up, but no bundles or texts are loaded.
 */
#include "app/GrixAssetBundles.h"

#include <memory>

#include "core/assets/AssetBundleManager.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "core/text/Localization.h"

namespace grix {
namespace {

// Both flags are set when a stage begins, not when it ends. During an asynchronous load
// rootBundlesLoaded is therefore true while bundles are still on their way; only the completion
// callback tells that they have arrived.
bool rootBundlesLoaded = false;
bool gameBundlesLoaded = false;

/// The bundles of the package that every screen draws with.
constexpr std::string_view kRootBundles[] = {"theme", "ui"};
constexpr std::string_view kGlobalDataBundle = "content";
constexpr std::string_view kCommonGameBundles[] = {"battle", "effects"};

// Loads the built-in texts only if no folder is loaded yet, so texts that are already in place are
// not replaced.
void LoadTexts() {
    if (Localization::LoadedFolder().empty()) {
        Localization::LoadBuiltIn();
    }
}

}  // namespace

void GrixAssetBundles::InitAssetBundles(bool createViews) {
    if (AssetBundleManager::IsInitialized()) {
        return;
    }
    GrixLogger::BeginLoad("AssetBundleManager.Initialize()");
    GrixLogger::AddBreadcrumb("AssetBundleManager.Initialize");
    AssetBundleManager::Initialize();
    GrixLogger::AddBreadcrumb("AssetBundleManager.Initialized {}",
                              AssetBundleManager::IsInitialized() ? "True" : "False");
    GrixLogger::EndLoad("AssetBundleManager.Initialize()");
    // Falls back to a headless asset front if nobody has set one up, so that the loads below have
    // something to go through.
    if (!GrixAssets::IsInitialized()) {
        GrixAssets::InitHeadless();
    }
    if (createViews) {
        GrixLogger::BeginLoad("GrixAssetBundles.InitAssetBundles()");
        GrixAssets::LoadAssetBundle(std::string(kRootBundles[0]), GrixAssets::kAlwaysGroup);
        GrixLogger::EndLoad("GrixAssetBundles.InitAssetBundles()");
    }
}

void GrixAssetBundles::LoadRootAssetBundles(bool createViews) {
    if (rootBundlesLoaded) {
        return;
    }
    // Set whatever createViews is, so the first call decides: after a call with false, a later one
    // with true returns above and loads nothing.
    rootBundlesLoaded = true;
    InitAssetBundles(createViews);
    if (!createViews) {
        return;
    }
    GrixLogger::BeginLoad("GrixAssetBundles.LoadRootAssetBundles()");
    for (std::string_view bundle : kRootBundles) {
        GrixAssets::LoadAssetBundle(std::string(bundle), GrixAssets::kAlwaysGroup);
    }
    GrixLogger::EndLoad("GrixAssetBundles.LoadRootAssetBundles()");
    GrixLogger::BeginLoad("GrixAssetBundles.Localization");
    LoadTexts();
    GrixLogger::EndLoad("GrixAssetBundles.Localization");
}

void GrixAssetBundles::LoadRootAssetBundlesAsync(bool createViews, std::function<void()> onAllComplete) {
    if (rootBundlesLoaded) {
        return;
    }
    rootBundlesLoaded = true;
    InitAssetBundles(createViews);
    if (!createViews) {
        // Without views there is nothing to wait for, so the callback runs before this function
        // returns.
        onAllComplete();
        return;
    }
    GrixLogger::BeginLoad("GrixAssetBundles.LoadRootAssetBundlesAsync()");
    LoadTexts();
    // The counter and the callback are shared by the lambdas and outlive this function. The count
    // starts at the full number, so even a load that finishes at once cannot end it early: with
    // two bundles it goes from 2 to 1 to 0, and the second to finish calls back. It is a plain
    // int, so completions must not run in parallel.
    auto remaining = std::make_shared<int>(static_cast<int>(std::size(kRootBundles)));
    auto done = std::make_shared<std::function<void()>>(std::move(onAllComplete));
    for (std::string_view bundle : kRootBundles) {
        GrixAssets::LoadAssetBundleAsync(std::string(bundle), GrixAssets::kAlwaysGroup, [remaining, done] {
            if (--*remaining == 0) {
                GrixLogger::EndLoad("GrixAssetBundles.LoadRootAssetBundlesAsync()");
                (*done)();
            }
        });
    }
}

void GrixAssetBundles::LoadCommonGameAssetBundles(bool createViews) {
    if (gameBundlesLoaded) {
        return;
    }
    gameBundlesLoaded = true;
    // Returns at once if the root stage has already been started, by either the blocking or the
    // asynchronous function.
    LoadRootAssetBundles(createViews);
    if (!createViews) {
        return;
    }
    GrixLogger::BeginLoad("GrixAssetBundles.LoadCommonGameAssetBundles()");
    GrixAssets::LoadAssetBundle(std::string(kGlobalDataBundle), "globaldata");
    for (std::string_view bundle : kCommonGameBundles) {
        GrixAssets::LoadAssetBundle(std::string(bundle), GrixAssets::kUnitsAlwaysGroup);
    }
    GrixLogger::EndLoad("GrixAssetBundles.LoadCommonGameAssetBundles()");
}

bool GrixAssetBundles::RootBundlesLoaded() {
    return rootBundlesLoaded;
}

bool GrixAssetBundles::GameBundlesLoaded() {
    return gameBundlesLoaded;
}

// Clears only the two flags. The registry stays initialised, so the next InitAssetBundles still
// returns early, while the root and game stages request their bundles again.
void GrixAssetBundles::Reset() {
    rootBundlesLoaded = false;
    gameBundlesLoaded = false;
}

}  // namespace grix
