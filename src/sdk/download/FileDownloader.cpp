#include "sdk/download/FileDownloader.h"

#include <filesystem>

#include "base/Require.h"
#include "core/engine/IRoutineStarter.h"
#include "core/files/SaveFileUtil.h"
#include "core/files/ZipUtil.h"
#include "core/logging/ZTLogger.h"
#include "engine/net/HttpRequest.h"
#include "sdk/web/RetryTracker.h"
#include "sdk/web/WwwWebHelper.h"

namespace grix {
namespace {

Error DownloadFailed(std::string message) {
    return Error("DownloadFailed", std::move(message));
}

Routine WaitBeforeDownload(float waitSeconds) {
    if (waitSeconds > 0) {
        ZTLogger::LogDebug("Waiting for {}s to retry download", waitSeconds);
        // Seconds of the clock, not of the game: a battle played faster must not shorten the back-off.
        co_await Wait::RealSeconds(waitSeconds);
    }
}

Routine RequestIntoMemory(std::string url, RequestFinishCallback finishCallback,
                          DownloadProgressCallback progressCallback, float waitSeconds) {
    co_await WaitBeforeDownload(waitSeconds);
    const std::string prefix = "[" + WwwWebHelper::GetRequestId() + "] ";
    ZTLogger::LogDebug("{}Downloading: '{}'", prefix, url);
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    uint64_t reported = 0;
    while (!request.IsDone()) {
        if (request.DownloadedBytes() > reported) {
            reported = request.DownloadedBytes();
            CallIfSet(progressCallback, reported, request.Progress());
        }
        co_await Wait::NextFrame();
    }
    if (!request.Error().empty()) {
        ZTLogger::LogWarning("{}Error downloading '{}': {}", prefix, url, request.Error());
        CallIfSet(finishCallback, std::nullopt, DownloadFailed(request.Error()));
    } else if (!request.Body().empty()) {
        ZTLogger::LogDebug("{}Download successful: '{}'", prefix, url);
        CallIfSet(finishCallback, request.Body(), std::nullopt);
    } else {
        ZTLogger::LogDebug("{}Failed to download data for: '{}'", prefix, url);
        CallIfSet(finishCallback, std::nullopt, DownloadFailed("Failed to get data for file"));
    }
}

Routine StreamIntoFile(std::string url, std::string filename, DownloadFinishCallback finishCallback,
                       DownloadProgressCallback progressCallback, float waitSeconds) {
    co_await WaitBeforeDownload(waitSeconds);
    const std::string prefix = "[" + WwwWebHelper::GetRequestId() + "] ";
    ZTLogger::LogDebug("{}Downloading: '{}'", prefix, url);
    engine::HttpRequest request = engine::HttpRequest::Download(url, filename);
    float reported = 0;
    while (!request.IsDone()) {
        if (request.Progress() > reported) {
            reported = request.Progress();
            CallIfSet(progressCallback, request.DownloadedBytes(), reported);
        }
        co_await Wait::NextFrame();
    }
    if (!request.Error().empty()) {
        ZTLogger::LogWarning("{}Error downloading '{}': {}", prefix, url, request.Error());
        CallIfSet(finishCallback, DownloadFailed(request.Error()));
        co_return;
    }
    ZTLogger::LogDebug("{}Download successful: '{}'", prefix, url);
    CallIfSet(finishCallback, std::nullopt);
}

}  // namespace

FileDownloader::FileDownloader(IFileWebRequester& fileWebRequester) : fileWebRequester(fileWebRequester) {}

void FileDownloader::DownloadFile(const std::string& url, const std::string& filename,
                                  DownloadFinishCallback finishCallback, DownloadProgressCallback progressCallback,
                                  float waitSeconds, bool uncompressBeforeSave) {
    fileWebRequester.RequestFile(
        url,
        [filename, finishCallback, uncompressBeforeSave](std::optional<std::string> data, const MaybeError& error) {
            if (error || !data) {
                CallIfSet(finishCallback, error ? error : MaybeError(DownloadFailed("Failed to get data for file")));
                return;
            }
            CallIfSet(finishCallback, SaveFile(filename, *data, uncompressBeforeSave));
        },
        std::move(progressCallback), waitSeconds);
}

MaybeError FileDownloader::SaveFile(const std::string& filename, const std::string& data, bool uncompressBeforeSave) {
    const Error diskFull("DiskFull", "Failed to save file: " + filename);
    if (uncompressBeforeSave && ZipUtil::SeemsToBeGzipContent(data)) {
        try {
            ZipUtil::GzipDecompressToFile(filename, data);
        } catch (const std::filesystem::filesystem_error&) {
            return diskFull;
        } catch (const std::exception& error) {
            // Damaged on the way: worth another download, unlike a full disk.
            return DownloadFailed(std::string("Failed to decompress file: ") + error.what());
        }
        return std::nullopt;
    }
    // A write that fails is reported, never taken for a stored file.
    if (!SaveFileUtil::SaveFile(filename, data)) {
        return diskFull;
    }
    return std::nullopt;
}

namespace EngineWebRequestFileRequest {
void RequestFile(IRoutineStarter& routineStarter, const std::string& url, RequestFinishCallback finishCallback,
                 DownloadProgressCallback progressCallback, float waitSeconds) {
    routineStarter.StartChildRoutine(
        RequestIntoMemory(url, std::move(finishCallback), std::move(progressCallback), waitSeconds));
}
}  // namespace EngineWebRequestFileRequest

void EngineWebRequestFileRequester::RequestFile(const std::string& url, RequestFinishCallback finishCallback,
                                                DownloadProgressCallback progressCallback, float waitSeconds) {
    EngineWebRequestFileRequest::RequestFile(routineStarter, url, std::move(finishCallback),
                                             std::move(progressCallback), waitSeconds);
}

EngineWebRequestFileDownloader::EngineWebRequestFileDownloader(IRoutineStarter& routineStarter)
    : requester(routineStarter), downloader(requester) {}

void EngineWebRequestFileDownloader::DownloadFile(const std::string& url, const std::string& filename,
                                                  DownloadFinishCallback finishCallback,
                                                  DownloadProgressCallback progressCallback, float waitSeconds,
                                                  bool uncompressBeforeSave) {
    downloader.DownloadFile(url, filename, std::move(finishCallback), std::move(progressCallback), waitSeconds,
                            uncompressBeforeSave);
}

void EngineWebRequestStreamedFileDownloader::DownloadFile(const std::string& url, const std::string& filename,
                                                          DownloadFinishCallback finishCallback,
                                                          DownloadProgressCallback progressCallback, float waitSeconds,
                                                          bool uncompressBeforeSave) {
    Require(!uncompressBeforeSave, "a streamed download cannot be un-gzipped");
    routineStarter.StartChildRoutine(
        StreamIntoFile(url, filename, std::move(finishCallback), std::move(progressCallback), waitSeconds));
}

namespace RetryFileDownloader {

void DownloadFileWithRetry(IFileDownloader& fileDownloader, const std::string& url, const std::string& filename,
                           DownloadFinishCallback finishCallback, DownloadProgressCallback progressCallback,
                           bool skipIfExists, bool uncompressBeforeSave,
                           std::shared_ptr<RetryTracker> downloadRetryTracker) {
    std::error_code ignored;
    if (skipIfExists && std::filesystem::exists(filename, ignored)) {
        CallIfSet(finishCallback, std::nullopt);
        return;
    }
    if (downloadRetryTracker == nullptr) {
        downloadRetryTracker = std::make_shared<RetryTracker>(retryInterval);
    }
    const auto waitSeconds = static_cast<float>(downloadRetryTracker->GetRetryIntervalSeconds());
    fileDownloader.DownloadFile(
        url, filename,
        [&fileDownloader, url, filename, finishCallback, progressCallback, skipIfExists, uncompressBeforeSave,
         downloadRetryTracker](const MaybeError& error) {
            if (error) {
                downloadRetryTracker->TriggerWaitForRetry();
                DownloadFileWithRetry(fileDownloader, url, filename, finishCallback, progressCallback, skipIfExists,
                                      uncompressBeforeSave, downloadRetryTracker);
                return;
            }
            CallIfSet(finishCallback, std::nullopt);
        },
        progressCallback, waitSeconds, uncompressBeforeSave);
}

}  // namespace RetryFileDownloader
}  // namespace grix
