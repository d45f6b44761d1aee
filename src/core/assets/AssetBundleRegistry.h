/*
 * Gathers in one object, reached through Registry::Get, the flags, manifest data, paths and
 * per-bundle tables that bundle loading works on.
 */
#pragma once

#include <map>
#include <set>

#include "core/assets/AssetBundleManager.h"

namespace grix::AssetBundleManager {

struct LoadingAssetBundle {
    // A list, so several requests for one bundle can wait on the same load.
    std::vector<BundleCallback> m_completeCallback;
};

/// The state that the sources of AssetBundleManager share. Bundles are keyed by versioned name.
struct Registry : Tracked {
    static Registry& Get();

    bool initialized = false;
    bool appHasQuit = false;
    std::vector<std::string> m_ActiveVariants;
    std::string platformName;
    std::string manifestHash;
    // Empty until a manifest is stored, so test it before use.
    std::optional<ZTAssetBundleManifest> m_AssetBundleManifest;
    std::optional<AssetBundleManifestInfo> info;
    OrderedSet<std::string> bundlesInBuild;

    // A std::map entry keeps its address while others come and go, so a pointer to it holds until
    // that bundle is erased.
    std::map<std::string, LoadedAssetBundle> m_LoadedAssetBundles;
    std::map<std::string, LoadingAssetBundle> m_LoadingAssetBundles;
    std::map<std::string, std::string> m_DownloadingErrors;
    std::map<std::string, std::vector<std::string>> m_Dependencies;
    std::set<std::string> m_PreserveBundles;

    std::filesystem::path _persistentDataPath;
    std::filesystem::path _streamAssetPath;
    std::filesystem::path _optimizedDataPath;
    std::filesystem::file_time_type initializedAt;
    std::optional<AssetBundleOptimizer> bundleOptimizer;
};

}  // namespace grix::AssetBundleManager
