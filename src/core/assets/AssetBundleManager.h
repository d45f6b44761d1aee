#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "core/assets/AssetBundleOptimizer.h"
#include "core/assets/ZTAssetBundleManifest.h"
#include "core/logging/LogTags.h"
#include "engine/assets/Bundle.h"

namespace grix {

struct LoadedAssetBundle {
    std::shared_ptr<engine::Bundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

/// The registry of bundles: where each one's file is, and which are open. It loads one bundle at a time; dependencies
/// and groups are AssetBundleAssetCache's business. A `bundleName` may be plain or versioned. Main thread only.
///
/// Without a manifest, names map to themselves and every bundle counts as downloadable content.
namespace AssetBundleManager {

using BundleCallback = std::function<void(engine::Bundle*)>;

/// The folder of built-in bundles in the package, and of downloaded ones in the persistent folder.
inline constexpr std::string_view kBundlesFolder = "Bundles";
inline constexpr std::string_view kBuiltInExtension = ".assetbundle";

/// A synchronous load has failed; gives the versioned name.
inline StaticEvent<const std::string&> onFailLoadBundle;
/// Gives the bundle's versioned name and the asset's name.
inline StaticEvent<const std::string&, const std::string&> onFailLoadAsset;
/// Logs every load and unload.
inline bool debugLog = false;

// Set-up and state.
void Initialize();
void Initialize(std::optional<std::string> platformName);
void Deinitialize();
/// Closes every bundle and goes back to the state at program start.
void Reset();
bool IsInitialized();
std::string GetPlatformName();
std::vector<std::string>& ActiveVariants();
/// From now on nothing is unloaded.
void OnApplicationQuit();
/// Once per frame.
void Update();

// Folders. The first three are worked out afresh; the others were stored by Initialize.
std::filesystem::path GetBundlesStreamingAssetPath();
std::filesystem::path GetBundlesPersistentDataPath();
std::filesystem::path GetBundlesOptimizedDataPath();
std::filesystem::path GetAssetBundlePersistentFilePath();
std::filesystem::path GetAssetBundleOptimizedFilePath();
std::filesystem::path GetAssetBundlePersistentFilePath(const std::string& assetBundleName);
std::filesystem::path GetAssetBundleOptimizedFilePath(const std::string& assetBundleName);
/// Throws std::logic_error for an empty folder.
std::filesystem::path GetAssetBundleStreamingFilePath(const std::filesystem::path& streamingAssetPath,
                                                      const std::string& assetBundleName);

// The two built-in files. One that is missing or cannot be read gives nothing.
std::string GetBuildInBundleDataFilename();
std::string GetCustomManifestFilename(const std::string& manifestHash);
std::string FilenameWithoutExtension(const std::string& filename);
std::optional<BuiltInBundleData> LoadBuiltInBundleData();
std::optional<ZTAssetBundleManifest> LoadManifest(const std::string& filename);
std::optional<ZTAssetBundleManifest> LoadManifest2(const std::string& manifestHash);
const ZTAssetBundleManifest* GetManifest();

// Names and queries.
std::string GetNameWithHash(const std::string& bundleName);
std::string GetBundleNameWithoutHash(const std::string& bundleNameWithHash);
/// Versioned.
std::vector<std::string> GetAllBundleNames();
bool IsDlc(const std::string& assetBundleNameWithHash);
bool IsDlcAndDoesntExist(const std::string& assetBundleName);
/// The recompressed copy if there is one, else where the downloaded or built-in file belongs.
std::filesystem::path GetAssetBundleFilePath(const std::string& assetBundleNameWithHash, bool* optimized = nullptr);
bool IsBundleLoaded(const std::string& bundleName);
bool IsAssetBundleLoaded(const std::string& bundleNameWithHash);
engine::Bundle* GetAssetBundle(const std::string& bundleNameWithHash);
int GetNumLoadedAssetBundles();
/// It will never be unloaded.
void PreserveBundle(const std::string& bundleName);

// Loading. The first two only open the file; the others keep the bundle in the registry.
std::shared_ptr<engine::Bundle> LoadBundle(const std::string& assetBundleNameWithHash, std::string_view logHint);
void LoadBundleAsync(const std::string& assetBundleNameWithHash,
                     std::function<void(std::shared_ptr<engine::Bundle>)> onDone);
void RegisterBundle(const std::string& bundleName, std::shared_ptr<engine::Bundle> bundleContent);
/// Null when it fails, and also when the bundle is open already or is being loaded asynchronously.
engine::Bundle* PreloadBundle(const std::string& bundleName, bool loadAllAssets, std::string_view logHint);
/// Opens the bundle and loads all its assets. The callback gets null on failure, and runs at once for an open bundle.
void PreloadBundleAsync(const std::string& bundleName, BundleCallback callback);
engine::Object* LoadAsset(const std::string& bundleName, bool loadAllAssets, const std::string& assetName,
                          const engine::ObjectType& type);

template <class T>
T* LoadAsset(const std::string& bundleName, bool loadAllAssets, const std::string& assetName) {
    return dynamic_cast<T*>(LoadAsset(bundleName, loadAllAssets, assetName, engine::ObjectType::Of<T>()));
}

/// Loads nothing: it only logs an error when there is no manifest.
void LoadAssetBundle(const std::string& assetBundleName, bool isLoadingAssetBundleManifest);

// Unloading.
/// Closes the bundle and destroys what was loaded from it, whatever its count.
void UnloadAssetBundle(const std::string& assetBundleName);
/// Null while the bundle, or a dependency recorded for it, is not open, and with `error` set when one is recorded.
LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error);
/// Lowers the count, and at zero closes the bundle but keeps what was loaded from it.
void UnloadAssetBundleInternal(const std::string& assetBundleName);
void UnloadDependencies(const std::string& assetBundleName);

// Files.
/// Logs the failure, and deletes a corrupt download or copy so that it is fetched or made again.
void HandleFailedToLoadBundle(const std::string& bundleNameWithHash);
/// Deletes the downloaded and recompressed files that the manifest does not name.
void RemoveOldDownloadedBundles();
void RemoveOldDownloadedBundles(const std::filesystem::path& fromPath);
void DeleteAllDownloadedBundles();
std::string GetAssetBundleDebugString();

// The two start-up passes; each rewrites the bundles that have no recompressed copy yet.
void OptimizeBuiltInBundles(std::function<void()> onAllComplete);
void OptimizeDownloadedBundles(std::function<void()> onAllComplete);
void OnDownloadedBundleOptimized(const AssetBundleOptimizer::BundlePathAndName& bundle, bool success);

void Log(ZTLogType logType, std::string_view text);

}  // namespace AssetBundleManager

namespace AssetBundleUtility {

GRIX_ENUM(Platform, OsxPlayer, WindowsPlayer, IPhonePlayer, Android, WebGlPlayer, LinuxPlayer);

inline constexpr std::string_view AssetBundlesOutputPath = "AssetBundles";

/// Nothing for a platform without a bundle folder of its own; the manifest then says which it is.
std::optional<std::string> GetPlatformForAssetBundles(Platform platform);
std::optional<std::string> GetPlatformName();

}  // namespace AssetBundleUtility

namespace AssetBundleToggle {

constexpr bool UseAssetBundles() {
    return true;
}

}  // namespace AssetBundleToggle
}  // namespace grix
