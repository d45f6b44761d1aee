/*
 * Keeps one queue of file downloads and starts at most one transfer per Update, choosing by
 * priority, free slots and network. Requests for the same file share one item and all their
 * callbacks. Items stay in the queue while they transfer and after a failure, and leave it on
 * success, after too many attempts or when everything is aborted. A failure puts the whole queue
 * on hold until the shared retry tracker lets it go on. The mock downloader at the end copies
 * files from a local folder in place of a network transfer.
 */
#include "services/downloads/QueuedFileDownloader.h"

#include <algorithm>
#include <filesystem>

#include "base/Bind.h"
#include "core/assets/AssetBundleManager.h"
#include "core/engine/IRoutineStarter.h"
#include "core/logging/GrixLogger.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "sdk/web/RetryTracker.h"
#include "sdk/web/WwwWebHelper.h"

namespace grix {

void QueuedFileDownloader::DownloadItem::OnProgress(uint64_t downloadedBytes, float progress) const {
    // A copy, since a callback may queue further requests for this file.
    const std::vector<DownloadProgressCallback> callbacks = onProgress;
    for (const DownloadProgressCallback& callback : callbacks) {
        callback(downloadedBytes, progress);
    }
}

// Copied for the same reason as above. The item has left the queue by now, so a callback that asks
// for the same file again gets a new item.
void QueuedFileDownloader::DownloadItem::OnFinish(const MaybeError& error) const {
    const std::vector<DownloadFinishCallback> callbacks = onFinish;
    for (const DownloadFinishCallback& callback : callbacks) {
        callback(error);
    }
}

QueuedFileDownloader::QueuedFileDownloader(IFileDownloader& fileDownloader) : fileDownloader(fileDownloader) {}

QueuedFileDownloader::~QueuedFileDownloader() {
    *alive = false;
}

// Registers the request without starting anything, so no callback runs before this returns. If the
// file is already queued or in transfer, the callbacks join those of the earlier requests.
void QueuedFileDownloader::QueueFileDownload(const std::string& url, const std::string& filename, int priority,
                                             DownloadFinishCallback finishCallback,
                                             DownloadProgressCallback progressCallback, bool skipIfExists,
                                             std::optional<int> maxAttempts) {
    const std::shared_ptr<DownloadItem> item =
        GetOrCreateDownloadItem(url, filename, priority, skipIfExists, maxAttempts);
    if (finishCallback) {
        item->onFinish.push_back(std::move(finishCallback));
    }
    if (progressCallback) {
        item->onProgress.push_back(std::move(progressCallback));
    }
}

void QueuedFileDownloader::Update() {
    StartNewDownload();
}

int QueuedFileDownloader::GetNumDownloading() const {
    return static_cast<int>(std::ranges::count_if(downloadQueue, [](const auto& item) { return item->downloading; }));
}

bool QueuedFileDownloader::IsInQueue(const std::string& filename) const {
    return std::ranges::any_of(downloadQueue, [&](const auto& item) { return item->filename == filename; });
}

// The tracker is created by the first failure; until then there is nothing to wait for.
bool QueuedFileDownloader::WaitingForRetry() const {
    return downloadRetryTracker && downloadRetryTracker->WaitForRetry();
}

// Lower numbers are more urgent, so taking the maximum demotes: with 1, an item at 0 moves to 1
// and one at 10 stays.
void QueuedFileDownloader::SetHighestPriorityForExistingDownloads(int newPriority) {
    for (const std::shared_ptr<DownloadItem>& item : downloadQueue) {
        item->priority = std::max(item->priority, newPriority);
    }
}

void QueuedFileDownloader::ResetRetry() {
    if (downloadRetryTracker) {
        downloadRetryTracker->ResetRetryCount();
    }
}

// The queue is emptied before the callbacks run, so requests they make land in a fresh queue and
// are not aborted with the rest. Transfers under way are not stopped here; when one of them ends,
// DownloadComplete no longer finds its item and does not report it a second time.
void QueuedFileDownloader::AbortAllDownloads(const Error& error) {
    const std::vector<std::shared_ptr<DownloadItem>> aborted = std::move(downloadQueue);
    downloadQueue.clear();
    for (const std::shared_ptr<DownloadItem>& item : aborted) {
        item->OnFinish(error);
    }
}

std::shared_ptr<QueuedFileDownloader::DownloadItem> QueuedFileDownloader::GetOrCreateDownloadItem(
    const std::string& url, const std::string& filename, int priority, bool skipIfExists,
    std::optional<int> maxAttempts) {
    for (const std::shared_ptr<DownloadItem>& item : downloadQueue) {
        // The target file is the key, because two transfers must not write to the same path.
        if (item->filename != filename) {
            continue;
        }
        // A different address is logged, but the first one stays in use.
        if (item->url != url) {
            GrixLogger::LogError("Trying to download the same file '{}' from multiple urls: {}, {}", filename,
                                 item->url, url);
        }
        // The more urgent request wins, while the flag below follows the latest request.
        item->priority = std::min(item->priority, priority);
        item->skipIfExists = skipIfExists;
        // The more patient requester decides.
        item->maxAttempts =
            item->maxAttempts && maxAttempts ? std::optional(std::max(*item->maxAttempts, *maxAttempts)) : std::nullopt;
        return item;
    }
    auto item = std::make_shared<DownloadItem>();
    item->url = url;
    item->filename = filename;
    item->priority = priority;
    item->skipIfExists = skipIfExists;
    item->maxAttempts = maxAttempts;
    downloadQueue.push_back(item);
    return item;
}

void QueuedFileDownloader::StartNewDownload() {
    if (downloadQueue.empty() || WaitingForRetry()) {
        return;
    }
    // Two levels: an empty outer value means that no slot is free, an empty inner one that a slot
    // is free for any priority.
    const std::optional<std::optional<int>> limit = GetNewPriority();
    if (!limit) {
        return;
    }
    if (const std::shared_ptr<DownloadItem> item = GetNextDownloadItem(*limit)) {
        StartNewDownloadIfNotExists(item);
    }
}

// Background items get fewer slots than foreground ones. If the limits were 2 and 4, three running
// transfers would leave a slot that only foreground priorities may take, and four would leave
// none.
std::optional<std::optional<int>> QueuedFileDownloader::GetNewPriority() const {
    const int running = GetNumDownloading();
    if (running >= maxSimultaneousForegroundDownloads) {
        return std::nullopt;
    }
    std::optional<int> limit =
        running < maxSimultaneousBackgroundDownloads ? minPriority : std::optional(highestForegroundPriority);
    const bool onWifi = engine::Network::Reachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    if (minNonWifiPriority && !onWifi) {
        // The stricter limit applies, and no limit counts as the loosest. Off Wi-Fi with a cap of
        // 9, an unset limit becomes 9, while a limit of 5 stays 5.
        limit = limit ? std::min(*limit, *minNonWifiPriority) : *minNonWifiPriority;
    }
    return limit;
}

std::shared_ptr<QueuedFileDownloader::DownloadItem> QueuedFileDownloader::GetNextDownloadItem(
    std::optional<int> limit) const {
    std::shared_ptr<DownloadItem> next;
    for (const std::shared_ptr<DownloadItem>& item : downloadQueue) {
        if (item->downloading || (limit && item->priority > *limit)) {
            continue;
        }
        // The strict comparison keeps the item that was queued first when priorities are equal.
        if (!next || item->priority < next->priority) {
            next = item;
        }
    }
    return next;
}

// The check is made when the item's turn comes, not when it was queued, so a file that arrived in
// between is not fetched again. It then ends like a successful transfer.
void QueuedFileDownloader::StartNewDownloadIfNotExists(const std::shared_ptr<DownloadItem>& item) {
    std::error_code ignored;
    if (item->skipIfExists && std::filesystem::exists(item->filename, ignored)) {
        DownloadComplete(item, std::nullopt);
        return;
    }
    StartDownload(item);
}

void QueuedFileDownloader::StartDownload(const std::shared_ptr<DownloadItem>& item) {
    // Set before the call: a downloader that finished at once would clear the flag in
    // DownloadComplete, and setting it afterwards would leave the item marked as running for good.
    item->downloading = true;
    // The finish callback can outlive this object, so it checks this token before it touches the
    // queue.
    const std::weak_ptr<bool> isAlive = alive;
    const std::weak_ptr<DownloadItem> weakItem = item;
    fileDownloader.DownloadFile(
        item->url, item->filename,
        [this, isAlive, item](const MaybeError& error) {
            if (!isAlive.expired()) {
                DownloadComplete(item, error);
            }
        },
        [weakItem](uint64_t downloadedBytes, float progress) {
            if (const std::shared_ptr<DownloadItem> progressed = weakItem.lock()) {
                progressed->OnProgress(downloadedBytes, progress);
            }
        },
        0, false);
}

void QueuedFileDownloader::DownloadComplete(const std::shared_ptr<DownloadItem>& item, const MaybeError& error) {
    // Cleared first, which frees the slot and lets a failed item be picked again.
    item->downloading = false;
    // A full disk would stop the other files too, so the whole queue ends with this error and no
    // retry is set up.
    if (error && error->ErrorCode() == kDiskFull) {
        AbortAllDownloads(*error);
        return;
    }
    if (error) {
        Retry();
        // Failures are counted only while a bound is set. With a bound of 3, the first two leave
        // the item queued and the third removes it and reports the error. Without a bound,
        // requesters do not hear of the failure.
        if (item->maxAttempts && ++item->failedAttempts >= *item->maxAttempts) {
            const auto found = std::ranges::find(downloadQueue, item);
            if (found != downloadQueue.end()) {
                downloadQueue.erase(found);
                item->OnFinish(error);
            }
        }
        return;
    }
    // The item may be gone if the queue was aborted during the transfer; its requesters have been
    // told then.
    const auto found = std::ranges::find(downloadQueue, item);
    if (found != downloadQueue.end()) {
        // Erased before the callbacks, which may change the queue. The item passed in must be the
        // caller's own pointer and not a reference into the queue, since erasing shifts the
        // elements.
        downloadQueue.erase(found);
        item->OnFinish(std::nullopt);
    }
}

// One tracker serves all files, so a failure of one delays the start of the others.
void QueuedFileDownloader::Retry() {
    if (!downloadRetryTracker) {
        downloadRetryTracker = std::make_unique<RetryTracker>(retryInterval);
    }
    downloadRetryTracker->TriggerWaitForRetry();
}

MockFileDownloader::MockFileDownloader(std::string sourceDirectory, IRoutineStarter& routineStarter,
                                       float diskFullChance)
    : sourceDirectory(std::move(sourceDirectory)), routineStarter(routineStarter), diskFullChance(diskFullChance) {}

namespace {

// The parameters are taken by value because the routine goes on after the caller's strings are
// gone.
Routine MockDownload(std::string sourceDirectory, std::string url, std::string filename,
                     DownloadFinishCallback finishCallback, DownloadProgressCallback progressCallback,
                     float waitSeconds, float diskFullChance) {
    constexpr uint64_t kStepBytes = 100000;
    constexpr uint64_t kTotalBytes = 1000000;
    if (waitSeconds >= 1) {
        GrixLogger::LogDebug("Waiting for {}s to retry download", waitSeconds);
        co_await Wait::Seconds(waitSeconds);
    }
    const std::string id = "[" + WwwWebHelper::GetRequestId() + "] ";
    GrixLogger::LogDebug("{}Mock Downloading: '{}'", id, url);
    // Ten steps of 100000 bytes, each with a short wait and a frame in between. The progress
    // fraction is reported as 0 throughout, so listeners have to use the byte count.
    for (uint64_t bytes = 0; bytes < kTotalBytes;) {
        co_await Wait::Seconds(0.01f);
        bytes += kStepBytes;
        if (progressCallback) {
            progressCallback(bytes, 0);
        }
        co_await Wait::NextFrame();
    }
    const std::filesystem::path downloaded = AssetBundleManager::GetAssetBundlePersistentFilePath();
    // The path below the download folder is kept: a target of sub/file there is copied from
    // sub/file in the source directory.
    const std::filesystem::path relative = std::filesystem::path(filename).lexically_relative(downloaded);
    const std::filesystem::path source = std::filesystem::path(sourceDirectory) / relative;
    if (engine::Random::Value() < diskFullChance) {
        GrixLogger::LogDebug("{}Mock Download failed: {} - Fake Disk Full", id, source.string());
        finishCallback(Error(QueuedFileDownloader::kDiskFull, "Mock Download failed: Fake Disk Full"));
        co_return;
    }
    std::error_code failure;
    std::filesystem::create_directories(std::filesystem::path(filename).parent_path(), failure);
    // Without this, copy_file would report an error for a target that exists. Each call overwrites
    // the error code, so the test below judges the copy alone; a folder that could not be created
    // shows up there as a failed copy.
    std::filesystem::remove(filename, failure);
    std::filesystem::copy_file(source, filename, failure);
    if (failure) {
        GrixLogger::LogDebug("{}Mock Download failed: {} - {}", id, source.string(), failure.message());
        finishCallback(Error("DownloadFailed", "Mock Download failed: " + failure.message()));
        co_return;
    }
    GrixLogger::LogDebug("{}Mock Download successful: '{}'", id, url);
    finishCallback(std::nullopt);
}

}  // namespace

void MockFileDownloader::DownloadFile(const std::string& url, const std::string& filename,
                                      DownloadFinishCallback finishCallback, DownloadProgressCallback progressCallback,
                                      float waitSeconds, bool uncompressBeforeSave) {
    // Refused loudly, because the routine has no way to pass the option on.
    if (uncompressBeforeSave) {
        throw std::logic_error("The mock downloader cannot uncompress before it saves");
    }
    routineStarter.StartChildRoutine(MockDownload(sourceDirectory, url, filename, std::move(finishCallback),
                                                  std::move(progressCallback), waitSeconds, diskFullChance));
}

}  // namespace grix
