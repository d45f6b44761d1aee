#pragma once

#include <functional>

namespace grix {

/// Loads the bundles that every scene needs, in two stages that each run once per run: the root bundles (the theme,
/// the shared sprites and the texts) and the common game bundles (the global data and the shared content).
namespace GrixAssetBundles {

/// The bundle registry and the asset front; with views, the bundles that are kept for the whole run.
void InitAssetBundles(bool createViews);
void LoadRootAssetBundles(bool createViews);
/// `onAllComplete` is not called when the root bundles were loaded already.
void LoadRootAssetBundlesAsync(bool createViews, std::function<void()> onAllComplete);
void LoadCommonGameAssetBundles(bool createViews);

bool RootBundlesLoaded();
bool GameBundlesLoaded();
/// Forgets what was loaded, for the end of a test.
void Reset();

}  // namespace GrixAssetBundles
}  // namespace grix
