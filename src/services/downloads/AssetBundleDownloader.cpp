/*
 * Turns bundle names into manifest entries, fetches those as batches through the shared file
 * queue, and reports each batch's progress and end. A batch is a shared group of items that the
 * queue's callbacks hold, so it lives as long as a transfer may still report to it. A successful
 * transfer goes from Complete through an optimiser to Completed, while a failed one goes straight
 * to Completed. The last item to complete, whether it succeeded or failed, fires the batch
 * callback. Foreground and background work differ in the optimiser used and in the queue priority,
 * where a lower number is more urgent.
 */
#include "services/downloads/AssetBundleDownloader.h"

#include <filesystem>
#include <limits>
#include <unordered_set>

#include "core/assets/AssetBundleManager.h"
#include "core/assets/AssetBundleOptimizer.h"
#include "core/assets/ZTAssetBundleManifest.h"
#include "core/logging/GrixLogger.h"
#include "services/downloads/QueuedFileDownloader.h"

namespace grix {
namespace {

constexpr int kForegroundPriority = 0;
constexpr int kDemotedForegroundPriority = 1;
/// Background downloads wait while the queue's limit is this.
constexpr int kHeldBackgroundPriority = 9;

// Either form counts, the optimised file or the one as downloaded. The error-code overload makes a
// file system failure read as "not there" instead of throwing.
bool IsOnDevice(const ZTAssetBundleInfo& bundle) {
    std::error_code ignored;
    return std::filesystem::exists(AssetBundleManager::GetAssetBundleOptimizedFilePath(bundle.name), ignored) ||
           std::filesystem::exists(AssetBundleManager::GetAssetBundlePersistentFilePath(bundle.name), ignored);
}

}  // namespace

// A finished item counts as nothing when it succeeded and as its whole size when it failed. While
// it runs, 120 of 300 bytes leave 180; a transfer that reports 350 of 300 gives 0, where the
// unsigned subtraction would wrap to a huge number.
uint64_t AssetBundleDownloader::DownloadGroupItem::Remaining() const {
    if (complete) {
        return success ? 0 : size;
    }
    return downloadedBytes >= size ? 0 : size - downloadedBytes;
}

uint64_t AssetBundleDownloader::DownloadGroup::Remaining() const {
    uint64_t remaining = 0;
    for (const DownloadGroupItem& item : downloadItems) {
        remaining += item.Remaining();
    }
    return remaining;
}

// Both optimisers get the same two folders and differ in the second argument, 1 against 4, and in
// the job priority.
AssetBundleDownloader::AssetBundleDownloader(QueuedFileDownloader& queuedFileDownloader, std::string dlcHost)
    : queuedFileDownloader(queuedFileDownloader),
      dlcHost(std::move(dlcHost)),
      bundleOptimizerLowPrio(std::make_unique<AssetBundleOptimizer>(
          AssetBundleManager::GetAssetBundleOptimizedFilePath(), 1,
          AssetBundleManager::GetAssetBundlePersistentFilePath(), engine::Jobs::Priority::Low)),
      bundleOptimizerHighPrio(std::make_unique<AssetBundleOptimizer>(
          AssetBundleManager::GetAssetBundleOptimizedFilePath(), 4,
          AssetBundleManager::GetAssetBundlePersistentFilePath(), engine::Jobs::Priority::High)) {}

// Defined here because the header only forward-declares AssetBundleOptimizer, and unique_ptr needs
// the complete type to delete it.
AssetBundleDownloader::~AssetBundleDownloader() = default;

// Both optimisers need this tick passed on, since a fetched file counts as complete only after its
// optimiser has called back.
void AssetBundleDownloader::Update() {
    bundleOptimizerLowPrio->Update();
    bundleOptimizerHighPrio->Update();
}

std::vector<const ZTAssetBundleInfo*> AssetBundleDownloader::GetPendingAssetBundles(
    const std::vector<std::string>& assetBundles, bool skipExistingFiles) {
    std::vector<const ZTAssetBundleInfo*> files = GetDownloadableAssetBundleFiles(assetBundles);
    if (skipExistingFiles) {
        std::erase_if(files, [](const ZTAssetBundleInfo* bundle) { return IsOnDevice(*bundle); });
    }
    return files;
}

std::vector<const ZTAssetBundleInfo*> AssetBundleDownloader::GetDownloadableAssetBundleFiles(
    const std::vector<std::string>& downloadAssetBundles) {
    std::vector<const ZTAssetBundleInfo*> files;
    const ZTAssetBundleManifest* manifest = AssetBundleManager::GetManifest();
    // Without a manifest the list is empty, so callers see nothing to fetch.
    if (manifest == nullptr) {
        return files;
    }
    const std::unordered_set<std::string> requested(downloadAssetBundles.begin(), downloadAssetBundles.end());
    std::unordered_set<std::string> added;
    // Adds a bundle once, and only if it is downloadable content. The stored pointers lead into
    // the manifest, so they are valid only as long as its entries are.
    const auto add = [&](const ZTAssetBundleInfo& bundle) {
        if (!AssetBundleManager::IsDlc(bundle.name) || added.contains(bundle.name)) {
            return false;
        }
        added.insert(bundle.name);
        files.push_back(&bundle);
        return true;
    };
    for (const auto& [name, bundle] : manifest->assetBundles) {
        // Requests carry plain names while manifest keys carry a hash, so the hash is stripped
        // before the comparison. The result follows the manifest's order, not the caller's. The
        // add must stay behind the name test, because it changes the list.
        if (!requested.contains(AssetBundleManager::GetBundleNameWithoutHash(name)) || !add(bundle)) {
            continue;
        }
        for (const std::string& dependency : bundle.allDependencies) {
            // Dependencies are looked up by the name as listed, hash included; one that the
            // manifest lacks is skipped.
            if (const ZTAssetBundleInfo* found = manifest->assetBundles.Find(dependency)) {
                add(*found);
            }
        }
    }
    return files;
}

uint64_t AssetBundleDownloader::CalculateTotalSize(const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles) {
    uint64_t total = 0;
    for (const ZTAssetBundleInfo* bundle : assetBundleFiles) {
        total += bundle->size;
    }
    return total;
}

// One absent file is enough for false: a bundle on the device whose dependency is missing is not
// downloaded.
bool AssetBundleDownloader::AssetBundleIsDownloaded(const std::string& assetBundleName) {
    for (const ZTAssetBundleInfo* bundle : GetDownloadableAssetBundleFiles({assetBundleName})) {
        if (!IsOnDevice(*bundle)) {
            return false;
        }
    }
    return true;
}

// Asks the queue with the same path string that Queue handed in, so both must go through
// GetFilename. One queued dependency is enough for true. The queue drops a file before it reports
// it, so a file that is still being optimised no longer counts.
bool AssetBundleDownloader::AssetBundleIsDownloading(const std::string& assetBundleName) const {
    for (const ZTAssetBundleInfo* bundle : GetDownloadableAssetBundleFiles({assetBundleName})) {
        if (queuedFileDownloader.IsInQueue(GetFilename(bundle->name))) {
            return true;
        }
    }
    return false;
}

void AssetBundleDownloader::DownloadAssetBundlesHighPrio(const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles,
                                                         AllCompleteCallback allCompletedCallback,
                                                         AllProgressCallback allProgressCallback,
                                                         std::optional<int> maxAttempts) {
    const std::shared_ptr<DownloadGroup> group = DownloadAssetBundlesInternal(
        assetBundleFiles, std::move(allCompletedCallback), std::move(allProgressCallback), *bundleOptimizerHighPrio);
    // An empty request has already run its callback, so other downloads keep their priority.
    if (!group) {
        return;
    }
    // Must be set before Queue, which copies the bound into each request.
    group->maxAttempts = maxAttempts;
    // Must come before Queue, or the new files would be demoted too. Older foreground items go
    // from 0 to 1, while background items at 10 stay at 10. A file that is already queued gets
    // back to 0 when Queue asks for it again.
    queuedFileDownloader.SetHighestPriorityForExistingDownloads(kDemotedForegroundPriority);
    Queue(group, kForegroundPriority);
}

// No attempt bound is set here, so a file that fails to transfer stays queued and is tried again.
void AssetBundleDownloader::DownloadAssetBundlesInBackground(
    const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles, AllCompleteCallback allCompletedCallback,
    AllProgressCallback allProgressCallback, int priority) {
    const std::shared_ptr<DownloadGroup> group = DownloadAssetBundlesInternal(
        assetBundleFiles, std::move(allCompletedCallback), std::move(allProgressCallback), *bundleOptimizerLowPrio);
    if (group) {
        Queue(group, priority);
    }
}

// While held, the limit of 9 shuts out the default background priority of 10 and lets foreground
// items at 0 and 1 through. A background batch queued with a priority of 9 or less is therefore
// not held.
void AssetBundleDownloader::SetBackgroundDownloadsPaused(bool paused) {
    queuedFileDownloader.SetMinPriority(paused ? kHeldBackgroundPriority : std::numeric_limits<int>::max());
}

void AssetBundleDownloader::SetBackgroundDownloadsNeedsWifi(bool backgroundDownloadsNeedsWifi) {
    queuedFileDownloader.SetMinNonWifiPriority(backgroundDownloadsNeedsWifi ? std::optional(kHeldBackgroundPriority)
                                                                            : std::nullopt);
}

// Nothing is put between the host and the platform name, so the host must bring its own separator.
std::string AssetBundleDownloader::GetUrl(const std::string& assetBundleFilename) const {
    return dlcHost + AssetBundleManager::GetPlatformName() + "/" + assetBundleFilename;
}

std::string AssetBundleDownloader::GetFilename(const std::string& assetBundleFilename) {
    return AssetBundleManager::GetAssetBundleFilePath(assetBundleFilename).string();
}

void AssetBundleDownloader::CreateOrCleanUpDownloadFolder() {
    std::error_code failure;
    const std::filesystem::path folder = AssetBundleManager::GetAssetBundlePersistentFilePath();
    if (std::filesystem::is_directory(folder, failure)) {
        AssetBundleManager::RemoveOldDownloadedBundles();
    } else {
        std::filesystem::create_directories(folder, failure);
    }
}

// Builds the batch without queueing it, so that the caller can still set options. An empty list
// completes with Success before this returns, and the null result tells the caller that there is
// nothing to queue.
std::shared_ptr<AssetBundleDownloader::DownloadGroup> AssetBundleDownloader::DownloadAssetBundlesInternal(
    const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles, AllCompleteCallback allCompletedCallback,
    AllProgressCallback allProgressCallback, AssetBundleOptimizer& bundleOptimizer) {
    CreateOrCleanUpDownloadFolder();
    if (assetBundleFiles.empty()) {
        if (allCompletedCallback) {
            allCompletedCallback(AssetBundleDownloadResult::Success);
        }
        return nullptr;
    }
    auto group = std::make_shared<DownloadGroup>();
    group->allCompletedCallback = std::move(allCompletedCallback);
    group->allProgressCallback = std::move(allProgressCallback);
    group->bundleOptimizer = &bundleOptimizer;
    for (const ZTAssetBundleInfo* bundle : assetBundleFiles) {
        group->downloadItems.push_back(
            {.url = GetUrl(bundle->name), .filePath = GetFilename(bundle->name), .size = bundle->size});
        // Fixed from here on: progress is reported against the whole batch, including files that
        // turn out to be on the device already.
        group->downloadTotal += bundle->size;
    }
    return group;
}

void AssetBundleDownloader::Queue(const std::shared_ptr<DownloadGroup>& group, int priority) {
    for (size_t index = 0; index < group->downloadItems.size(); ++index) {
        const DownloadGroupItem& item = group->downloadItems[index];
        // The callbacks hold the group and an index, so the item list must not be reordered or
        // shortened after this. The flag before the bound lets a file that exists by the time its
        // turn comes finish as a success without a transfer.
        queuedFileDownloader.QueueFileDownload(
            item.url, item.filePath, priority,
            [group, index](const MaybeError& error) { Complete(group, index, error); },
            [group, index](uint64_t downloadedBytes, float) { Progress(group, index, downloadedBytes); }, true,
            group->maxAttempts);
    }
}

// A fetched file is not complete until it has been optimised, so the batch callback waits for that
// as well. Errors skip the optimiser.
void AssetBundleDownloader::Complete(const std::shared_ptr<DownloadGroup>& group, size_t index,
                                     const MaybeError& error) {
    if (!error && group->bundleOptimizer != nullptr) {
        group->bundleOptimizer->QueueBundleForOptimization(group->downloadItems[index].filePath,
                                                           [group, index] { Completed(group, index, std::nullopt); });
        return;
    }
    Completed(group, index, error);
}

void AssetBundleDownloader::Completed(const std::shared_ptr<DownloadGroup>& group, size_t index,
                                      const MaybeError& error) {
    DownloadGroupItem& item = group->downloadItems[index];
    item.complete = true;
    item.success = !error;
    if (error) {
        item.downloadedBytes = 0;
        // A later success does not reset the result, so one file that ran out of disk or attempts
        // marks the whole batch.
        if (error->ErrorCode() == QueuedFileDownloader::kDiskFull) {
            group->result = AssetBundleDownloadResult::OutOfDisk;
        } else if (group->maxAttempts) {
            GrixLogger::LogWarning("Gave up downloading {}: {}", item.url, error->Message());
            group->result = AssetBundleDownloadResult::Failed;
        } else {
            // Failed transfers do not lead here: the queue drops the bound of a file as soon as
            // one requester has none, and then keeps trying.
            GrixLogger::LogError("Unhandled download error");
        }
    } else {
        item.downloadedBytes = item.size;
    }
    const bool allComplete =
        std::ranges::all_of(group->downloadItems, [](const DownloadGroupItem& each) { return each.complete; });
    if (allComplete && group->allCompletedCallback) {
        // Once: the callback is moved out before it runs.
        const AllCompleteCallback callback = std::move(group->allCompletedCallback);
        // A moved-from std::function is left in an unspecified state, so it is cleared explicitly
        // for the test above to hold.
        group->allCompletedCallback = nullptr;
        callback(group->result);
    }
}

// The byte count is replaced, not added to, so a retry that starts lower makes the remaining size
// grow again. Late reports for a complete item leave its count alone. With files of 300 and 200
// bytes, the first complete and the second at 50, the callback gets 150 of 500.
void AssetBundleDownloader::Progress(const std::shared_ptr<DownloadGroup>& group, size_t index,
                                     uint64_t downloadedBytes) {
    DownloadGroupItem& item = group->downloadItems[index];
    if (!item.complete) {
        item.downloadedBytes = downloadedBytes;
    }
    if (group->allProgressCallback) {
        group->allProgressCallback(group->Remaining(), group->downloadTotal);
    }
}

}  // namespace grix
