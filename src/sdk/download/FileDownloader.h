#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/web/Error.h"

namespace grix {

class IRoutineStarter;
class RetryTracker;

/// The file is stored, or the download failed.
using DownloadFinishCallback = std::function<void(const MaybeError& error)>;
/// The bytes received so far and the fraction done.
using DownloadProgressCallback = std::function<void(uint64_t downloadedBytes, float progress)>;
/// The bytes of a finished download, or its error.
using RequestFinishCallback = std::function<void(std::optional<std::string> data, const MaybeError& error)>;

/// Fetches one file and stores it under a path.
class IFileDownloader {
public:
    virtual ~IFileDownloader() = default;

    /// Waits `waitSeconds` first when above 0, and calls `finishCallback` once.
    virtual void DownloadFile(const std::string& url, const std::string& filename,
                              DownloadFinishCallback finishCallback, DownloadProgressCallback progressCallback,
                              float waitSeconds, bool uncompressBeforeSave) = 0;
};

/// Fetches one file into memory.
class IFileWebRequester {
public:
    virtual ~IFileWebRequester() = default;

    virtual void RequestFile(const std::string& url, RequestFinishCallback finishCallback,
                             DownloadProgressCallback progressCallback, float waitSeconds) = 0;
};

/// Requests the bytes, then saves them, un-gzipped when asked and they are gzip.
class FileDownloader : public IFileDownloader {
public:
    explicit FileDownloader(IFileWebRequester& fileWebRequester);

    void DownloadFile(const std::string& url, const std::string& filename, DownloadFinishCallback finishCallback,
                      DownloadProgressCallback progressCallback, float waitSeconds, bool uncompressBeforeSave) override;

    /// The error of a failed save: "DiskFull" when the file could not be written.
    static MaybeError SaveFile(const std::string& filename, const std::string& data, bool uncompressBeforeSave);

private:
    IFileWebRequester& fileWebRequester;
};

/// The download into memory as a routine over the engine's HTTP client.
namespace EngineWebRequestFileRequest {
void RequestFile(IRoutineStarter& routineStarter, const std::string& url, RequestFinishCallback finishCallback,
                 DownloadProgressCallback progressCallback, float waitSeconds);
}

class EngineWebRequestFileRequester : public IFileWebRequester {
public:
    explicit EngineWebRequestFileRequester(IRoutineStarter& routineStarter) : routineStarter(routineStarter) {}

    void RequestFile(const std::string& url, RequestFinishCallback finishCallback,
                     DownloadProgressCallback progressCallback, float waitSeconds) override;

private:
    IRoutineStarter& routineStarter;
};

/// The downloader that the game uses: a FileDownloader over the engine's HTTP client.
class EngineWebRequestFileDownloader : public IFileDownloader {
public:
    explicit EngineWebRequestFileDownloader(IRoutineStarter& routineStarter);

    void DownloadFile(const std::string& url, const std::string& filename, DownloadFinishCallback finishCallback,
                      DownloadProgressCallback progressCallback, float waitSeconds, bool uncompressBeforeSave) override;

private:
    EngineWebRequestFileRequester requester;
    FileDownloader downloader;
};

/// Streams the answer straight into the file. It cannot un-gzip.
class EngineWebRequestStreamedFileDownloader : public IFileDownloader {
public:
    explicit EngineWebRequestStreamedFileDownloader(IRoutineStarter& routineStarter) : routineStarter(routineStarter) {}

    void DownloadFile(const std::string& url, const std::string& filename, DownloadFinishCallback finishCallback,
                      DownloadProgressCallback progressCallback, float waitSeconds, bool uncompressBeforeSave) override;

private:
    IRoutineStarter& routineStarter;
};

/// Repeats a failed download after 1, 1, 3, 5, 5 … seconds until it succeeds; the first try waits too.
namespace RetryFileDownloader {
inline const std::vector<int> retryInterval = {1, 1, 3, 5};

void DownloadFileWithRetry(IFileDownloader& fileDownloader, const std::string& url, const std::string& filename,
                           DownloadFinishCallback finishCallback, DownloadProgressCallback progressCallback,
                           bool skipIfExists, bool uncompressBeforeSave,
                           std::shared_ptr<RetryTracker> downloadRetryTracker = nullptr);
}  // namespace RetryFileDownloader

}  // namespace grix
