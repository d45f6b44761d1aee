#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/download/FileDownloader.h"

namespace grix {

class IRoutineStarter;
class RetryTracker;

/// A prioritised queue over one file downloader: one entry per local file, which several requesters may wait for. It
/// starts at most one download a frame, runs up to five at once but a background one only when nothing else runs, holds
/// background downloads back while they are paused or off Wi-Fi, waits with a growing back-off after a failed transfer,
/// and ends every queued download when the disk is full. A smaller priority number is more urgent.
class QueuedFileDownloader {
public:
    static inline const std::vector<int> retryInterval = {1, 1, 3, 5};
    static constexpr int maxSimultaneousBackgroundDownloads = 1;
    static constexpr int maxSimultaneousForegroundDownloads = 5;
    static constexpr int highestForegroundPriority = 1;
    static constexpr const char* kDiskFull = "DiskFull";

    struct DownloadItem {
        std::string url;
        std::string filename;
        int priority = 0;
        bool skipIfExists = false;
        bool downloading = false;
        /// The failed transfers after which the requesters are told; none tries again for ever.
        std::optional<int> maxAttempts;
        int failedAttempts = 0;
        std::vector<DownloadFinishCallback> onFinish;
        std::vector<DownloadProgressCallback> onProgress;

        void OnProgress(uint64_t downloadedBytes, float progress) const;
        void OnFinish(const MaybeError& error) const;
    };

    explicit QueuedFileDownloader(IFileDownloader& fileDownloader);
    ~QueuedFileDownloader();
    QueuedFileDownloader(const QueuedFileDownloader&) = delete;
    QueuedFileDownloader& operator=(const QueuedFileDownloader&) = delete;

    /// Both callbacks may be empty. A file that is queued already keeps its address and becomes as urgent as the
    /// more urgent of the two requests. A failed transfer is tried again after the back-off, for ever unless
    /// `maxAttempts` bounds it: then the requesters are told of the last failure. A file that another requester waits
    /// for without a bound keeps trying.
    void QueueFileDownload(const std::string& url, const std::string& filename, int priority,
                           DownloadFinishCallback finishCallback, DownloadProgressCallback progressCallback,
                           bool skipIfExists, std::optional<int> maxAttempts = std::nullopt);
    /// Once per frame: starts at most one download.
    void Update();

    bool HasQueue() const { return !downloadQueue.empty(); }
    int GetNumDownloading() const;
    bool IsInQueue(const std::string& filename) const;
    bool WaitingForRetry() const;
    /// Makes no queued entry more urgent than `newPriority`.
    void SetHighestPriorityForExistingDownloads(int newPriority);
    void SetMinPriority(std::optional<int> newMinPriority) { minPriority = newMinPriority; }
    void SetMinNonWifiPriority(std::optional<int> newMinNonWifiPriority) { minNonWifiPriority = newMinNonWifiPriority; }
    void ResetRetry();
    /// Empties the queue and tells every requester. Transfers under way finish without telling anyone.
    void AbortAllDownloads(const Error& error);

    const std::vector<std::shared_ptr<DownloadItem>>& Queue() const { return downloadQueue; }

private:
    std::shared_ptr<DownloadItem> GetOrCreateDownloadItem(const std::string& url, const std::string& filename,
                                                          int priority, bool skipIfExists,
                                                          std::optional<int> maxAttempts);
    void StartNewDownload();
    std::optional<std::optional<int>> GetNewPriority() const;
    std::shared_ptr<DownloadItem> GetNextDownloadItem(std::optional<int> limit) const;
    void StartNewDownloadIfNotExists(const std::shared_ptr<DownloadItem>& item);
    void StartDownload(const std::shared_ptr<DownloadItem>& item);
    void DownloadComplete(const std::shared_ptr<DownloadItem>& item, const MaybeError& error);
    void Retry();

    std::unique_ptr<RetryTracker> downloadRetryTracker;
    std::vector<std::shared_ptr<DownloadItem>> downloadQueue;
    IFileDownloader& fileDownloader;
    std::optional<int> minPriority;
    std::optional<int> minNonWifiPriority;
    /// Ends the callbacks of transfers still under way when the queue goes.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// Stands in for the web downloader in the development editor: copies the file from a folder of its own after a
/// simulated transfer, and fails with a full disk at the given chance.
class MockFileDownloader : public IFileDownloader {
public:
    MockFileDownloader(std::string sourceDirectory, IRoutineStarter& routineStarter, float diskFullChance);

    void DownloadFile(const std::string& url, const std::string& filename, DownloadFinishCallback finishCallback,
                      DownloadProgressCallback progressCallback, float waitSeconds, bool uncompressBeforeSave) override;

private:
    std::string sourceDirectory;
    IRoutineStarter& routineStarter;
    float diskFullChance = 0;
};

}  // namespace grix
