#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class AssetBundleOptimizer;
class QueuedFileDownloader;
struct ZTAssetBundleInfo;

/// `Failed`: a bounded download gave up on a file after its failed transfers.
GRIX_ENUM(AssetBundleDownloadResult, Success, OutOfDisk, Failed);

/// Fetches the downloadable bundles from the content host into the downloaded-bundle folder, in batches: it works out
/// which files a set of bundles needs (with their downloadable dependencies), reports each batch's progress and
/// completion, recompresses every file it fetched, and decides whether background downloads may run.
class AssetBundleDownloader : public Tracked {
public:
    using AllCompleteCallback = std::function<void(AssetBundleDownloadResult result)>;
    /// The bytes still to fetch and the batch's whole size.
    using AllProgressCallback = std::function<void(uint64_t remainingSize, uint64_t totalSize)>;

    static constexpr int backgroundDownloadPriority = 10;

    /// The bundle registry must be initialised first.
    AssetBundleDownloader(QueuedFileDownloader& queuedFileDownloader, std::string dlcHost);
    ~AssetBundleDownloader();

    void Update();

    /// The manifest entries to fetch for these plain names; with `skipExistingFiles`, only those not on the device.
    static std::vector<const ZTAssetBundleInfo*> GetPendingAssetBundles(const std::vector<std::string>& assetBundles,
                                                                        bool skipExistingFiles);
    /// The requested bundles that are downloadable content, each followed by its downloadable dependencies.
    static std::vector<const ZTAssetBundleInfo*> GetDownloadableAssetBundleFiles(
        const std::vector<std::string>& downloadAssetBundles);
    static uint64_t CalculateTotalSize(const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles);
    /// Every file that the bundle needs is on the device, or none of them is downloadable.
    static bool AssetBundleIsDownloaded(const std::string& assetBundleName);

    /// Each file is tried again after a failed transfer, for ever unless `maxAttempts` bounds it; the batch then
    /// completes with `Failed`.
    void DownloadAssetBundlesHighPrio(const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles,
                                      AllCompleteCallback allCompletedCallback, AllProgressCallback allProgressCallback,
                                      std::optional<int> maxAttempts = std::nullopt);
    void DownloadAssetBundlesInBackground(const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles,
                                          AllCompleteCallback allCompletedCallback,
                                          AllProgressCallback allProgressCallback, int priority);
    void SetBackgroundDownloadsPaused(bool paused);
    void SetBackgroundDownloadsNeedsWifi(bool backgroundDownloadsNeedsWifi);
    bool AssetBundleIsDownloading(const std::string& assetBundleName) const;

    std::string GetUrl(const std::string& assetBundleFilename) const;
    static std::string GetFilename(const std::string& assetBundleFilename);
    static void CreateOrCleanUpDownloadFolder();

private:
    struct DownloadGroupItem {
        std::string url;
        std::string filePath;
        bool complete = false;
        bool success = false;
        uint64_t downloadedBytes = 0;
        uint64_t size = 0;

        uint64_t Remaining() const;
    };

    struct DownloadGroup {
        std::vector<DownloadGroupItem> downloadItems;
        AllCompleteCallback allCompletedCallback;
        AllProgressCallback allProgressCallback;
        uint64_t downloadTotal = 0;
        AssetBundleDownloadResult result = AssetBundleDownloadResult::Success;
        AssetBundleOptimizer* bundleOptimizer = nullptr;
        std::optional<int> maxAttempts;

        uint64_t Remaining() const;
    };

    std::shared_ptr<DownloadGroup> DownloadAssetBundlesInternal(
        const std::vector<const ZTAssetBundleInfo*>& assetBundleFiles, AllCompleteCallback allCompletedCallback,
        AllProgressCallback allProgressCallback, AssetBundleOptimizer& bundleOptimizer);
    void Queue(const std::shared_ptr<DownloadGroup>& group, int priority);
    static void Complete(const std::shared_ptr<DownloadGroup>& group, size_t index, const MaybeError& error);
    static void Completed(const std::shared_ptr<DownloadGroup>& group, size_t index, const MaybeError& error);
    static void Progress(const std::shared_ptr<DownloadGroup>& group, size_t index, uint64_t downloadedBytes);

    QueuedFileDownloader& queuedFileDownloader;
    std::string dlcHost;
    std::unique_ptr<AssetBundleOptimizer> bundleOptimizerLowPrio;
    std::unique_ptr<AssetBundleOptimizer> bundleOptimizerHighPrio;
};

}  // namespace grix
