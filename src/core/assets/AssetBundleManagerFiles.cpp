/*
 * Decides where a bundle lies on disk and looks after the folders of downloaded and optimized
 * bundles. Lookups go through GetAssetBundleFilePath, which prefers an optimized copy, then the
 * download folder for DLC, then the package. Clean-up, optimizing and the debug text walk the
 * folders with ListBundleFiles, and clean-up and optimizing take a file's relative path as its
 * versioned name. The registry supplies the stored folders and must hold them before a lookup; the
 * GetBundles functions work out their paths without it.
 */
#include <algorithm>

#include "base/Bind.h"
#include "base/Strings.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/AssetBundleRegistry.h"
#include "core/files/ZTFileUtil.h"
#include "core/text/MemorySizeFormatter.h"
#include "engine/device/AppFolders.h"

namespace grix::AssetBundleManager {
namespace {

namespace fs = std::filesystem;

// A query that fails gives false instead of throwing, so a file that can't be examined counts as
// absent.
bool IsFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

/// The files below a folder, as paths from it with "/", sorted.
std::vector<std::string> ListBundleFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that doesn't exist sets the error at once and gives an empty list. A failure on the
    // way ends the walk with the names found so far.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (IsFile(entry->path())) {
            names.push_back(entry->path().lexically_relative(folder).generic_string());
        }
    }
    std::ranges::sort(names);
    return names;
}

// Removing a file that is already gone sets no error, so that case passes without a log entry.
void DeleteBundleFile(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    if (error) {
        Log(ZTLogType::Error, fmt::format("Failed to delete {}: {}", file.string(), error.message()));
    }
}

/// A temporary file of this run is a download or a rewrite in progress.
bool IsBeingWritten(const fs::path& file) {
    // The margin lets a file stamped just before the start count as new: with a start at 10.000 s,
    // a stamp of 9.990 s passes and one of 9.970 s doesn't. If the time can't be read,
    // last_write_time returns the earliest time, and the file counts as old.
    constexpr std::chrono::milliseconds kFileClockGrain(20);
    std::error_code error;
    return ContainsText(file.filename().string(), ".tmp") &&
           fs::last_write_time(file, error) >= Registry::Get().initializedAt - kFileClockGrain;
}

std::string DescribeBundle(const std::string& nameWithHash, std::uint64_t size) {
    return fmt::format("{0} ({1})\n", GetBundleNameWithoutHash(nameWithHash),
                       MemorySizeFormatter::GetReadableSize(size, "0.#"));
}

std::string DescribeFolder(const fs::path& folder) {
    std::string lines;
    for (const std::string& name : ListBundleFiles(folder)) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(folder / name, error);
        // On failure file_size returns the largest value of its type, which would print as a huge
        // bundle, so 0 takes its place. A bundle in a sub-folder is shown without that folder.
        lines += DescribeBundle(fs::path(name).filename().string(), error ? 0 : size);
    }
    return lines;
}

}  // namespace

fs::path GetBundlesStreamingAssetPath() {
    return engine::Assets::PackageFolder() / kBundlesFolder;
}

fs::path GetBundlesPersistentDataPath() {
    return engine::AppFolders::Persistent() / kBundlesFolder;
}

fs::path GetBundlesOptimizedDataPath() {
    return engine::AppFolders::Persistent() / "BundlesOptimized";
}

fs::path GetAssetBundlePersistentFilePath() {
    return Registry::Get()._persistentDataPath;
}

fs::path GetAssetBundleOptimizedFilePath() {
    return Registry::Get()._optimizedDataPath;
}

fs::path GetAssetBundlePersistentFilePath(const std::string& assetBundleName) {
    return GetAssetBundlePersistentFilePath() / assetBundleName;
}

fs::path GetAssetBundleOptimizedFilePath(const std::string& assetBundleName) {
    return GetAssetBundleOptimizedFilePath() / assetBundleName;
}

fs::path GetAssetBundleStreamingFilePath(const fs::path& streamingAssetPath, const std::string& assetBundleName) {
    if (streamingAssetPath.empty()) {
        throw std::logic_error(
            fmt::format("AssetBundleManager.streamAssetPath is null, AssetBundleManager.initialized: {}",
                        IsInitialized() ? "True" : "False"));
    }
    return streamingAssetPath / assetBundleName;
}

// An optimized copy counts as present, because GetAssetBundleFilePath returns the copy before it
// considers the download folder.
bool IsDlcAndDoesntExist(const std::string& assetBundleName) {
    const std::string nameWithHash = GetNameWithHash(assetBundleName);
    return IsDlc(nameWithHash) && !IsFile(GetAssetBundleFilePath(nameWithHash));
}

// `optimized` may be null. The copy is the one candidate checked on disk here: the DLC and package
// paths come back whether or not a file is there. A built-in file carries kBuiltInExtension in the
// package, while its optimized copy goes by the bare name.
fs::path GetAssetBundleFilePath(const std::string& assetBundleNameWithHash, bool* optimized) {
    const fs::path copy = GetAssetBundleOptimizedFilePath(assetBundleNameWithHash);
    const bool hasCopy = IsFile(copy);
    if (optimized != nullptr) {
        *optimized = hasCopy;
    }
    if (hasCopy) {
        return copy;
    }
    if (IsDlc(assetBundleNameWithHash)) {
        return GetAssetBundlePersistentFilePath(assetBundleNameWithHash);
    }
    return GetAssetBundleStreamingFilePath(Registry::Get()._streamAssetPath,
                                           std::string(assetBundleNameWithHash).append(kBuiltInExtension));
}

void HandleFailedToLoadBundle(const std::string& bundleNameWithHash) {
    bool optimized = false;
    const fs::path file = GetAssetBundleFilePath(bundleNameWithHash, &optimized);
    const bool isDlc = IsDlc(bundleNameWithHash);
    if (!isDlc) {
        Log(ZTLogType::Error, "Failed to load bundle (NOT DLC): " + bundleNameWithHash);
    } else if (IsFile(file)) {
        Log(ZTLogType::Error, "Failed to load bundle (DLC): " + bundleNameWithHash);
    } else {
        Log(ZTLogType::Error, "Failed to load bundle (DLC, FILE DOES NOT EXIST): " + bundleNameWithHash);
        return;
    }

    // A corrupt copy of a built-in bundle would hide the sound original for good. A name can come from the content, so
    // only one that the manifest lists may choose a file to delete.
    const bool isListed = GetManifest() != nullptr && GetManifest()->assetBundles.contains(bundleNameWithHash);
    // A DLC file may be deleted from either folder. For a built-in bundle `optimized` must be
    // true, since otherwise `file` is the original in the package; with the copy gone, the next
    // lookup falls back to that original.
    if (isListed && (isDlc || optimized)) {
        DeleteBundleFile(file);
        Log(ZTLogType::Error, "DELETED CORRUPT FILE: " + file.string());
    }
}

void RemoveOldDownloadedBundles() {
    RemoveOldDownloadedBundles(GetAssetBundlePersistentFilePath());
    RemoveOldDownloadedBundles(GetAssetBundleOptimizedFilePath());
}

void RemoveOldDownloadedBundles(const fs::path& fromPath) {
    const ZTAssetBundleManifest* manifest = GetManifest();
    // Without a manifest no name would count as listed, and the loop would clear out the whole
    // folder.
    if (manifest == nullptr) {
        return;
    }
    // The names are all collected before the first deletion, so the walk never runs over a folder
    // that this loop is changing.
    for (const std::string& name : ListBundleFiles(fromPath)) {
        if (!manifest->assetBundles.contains(name) && !IsBeingWritten(fromPath / name)) {
            DeleteBundleFile(fromPath / name);
        }
    }
}

void DeleteAllDownloadedBundles() {
    // Start-up calls this before Initialize has stored the folders.
    ZTFileUtil::CreateOrCleanDirectory(GetBundlesPersistentDataPath());
    ZTFileUtil::CreateOrCleanDirectory(GetBundlesOptimizedDataPath());
}

std::string GetAssetBundleDebugString() {
    const Registry& registry = Registry::Get();
    if (std::error_code error; !fs::is_directory(registry._persistentDataPath, error)) {
        return {};
    }

    std::string text = "Manifest: " + registry.manifestHash + "\n\nBuilt-In:\n";
    for (const std::string& name : registry.bundlesInBuild) {
        // Built-in sizes come from the manifest, not from disk. Without a manifest or an entry the
        // bundle is still listed, with size 0.
        const ZTAssetBundleInfo* info = GetManifest() != nullptr ? GetManifest()->GetInfo(name) : nullptr;
        text += DescribeBundle(name, info != nullptr ? info->size : 0);
    }
    text += "\nDownloaded: \n" + DescribeFolder(registry._persistentDataPath);
    text += "\nOptimized: \n" + DescribeFolder(registry._optimizedDataPath);
    return text;
}

void OptimizeBuiltInBundles(std::function<void()> onAllComplete) {
    Registry& registry = Registry::Get();
    std::vector<AssetBundleOptimizer::BundlePathAndName> bundles;
    for (const std::string& name : registry.bundlesInBuild) {
        bool optimized = false;
        fs::path file = GetAssetBundleFilePath(name, &optimized);
        // A bundle that has its copy is skipped, so a repeated call takes up just those still
        // without one.
        if (!optimized) {
            bundles.push_back({std::move(file), name});
        }
    }

    // With nothing to do the optimizer isn't touched; value() throws when the registry holds none.
    if (bundles.empty()) {
        CallIfSet(onAllComplete);
    } else {
        registry.bundleOptimizer.value().OptimizeBundlesNow(bundles, {}, std::move(onAllComplete));
    }
}

void OptimizeDownloadedBundles(std::function<void()> onAllComplete) {
    Registry& registry = Registry::Get();
    // The callback runs even when the pass is skipped, so a caller that waits for it can go on.
    if (!registry.initialized) {
        CallIfSet(onAllComplete);
        return;
    }

    std::vector<AssetBundleOptimizer::BundlePathAndName> bundles;
    for (const std::string& name : ListBundleFiles(registry._persistentDataPath)) {
        if (!IsFile(GetAssetBundleOptimizedFilePath(name))) {
            bundles.push_back({GetAssetBundlePersistentFilePath(name), name});
        }
    }
    registry.bundleOptimizer.value().OptimizeBundlesNow(bundles, OnDownloadedBundleOptimized, std::move(onAllComplete));
}

// Once the copy exists, GetAssetBundleFilePath picks it over the download, which can then go.
// After a failure the download stays as the file to load.
void OnDownloadedBundleOptimized(const AssetBundleOptimizer::BundlePathAndName& bundle, bool success) {
    if (success) {
        DeleteBundleFile(bundle.bundleSourcePath);
    }
}

}  // namespace grix::AssetBundleManager
