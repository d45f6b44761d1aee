#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Tracked.h"
#include "messages/client/UploadInfos.h"
#include "sdk/LogMetadata.h"
#include "sdk/web/Error.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class ActiveBuildSettings;
class IClientAPI;

/// The saved queue of log files waiting for upload, sent one at a time through the SDK's log upload with back-off
/// after failures. The composition root builds it and steps it every frame.
class LogUploadService : public Tracked {
public:
    GRIX_NESTED_ENUM(PendingFileAction, None, Remove, Upload);

    static constexpr const char* uploadedAtFilename = "log_upload_info.json";

    /// `getDebugString` gives the device, build and user facts that each upload carries.
    LogUploadService(IClientAPI& clientApi, std::function<std::string()> getDebugString,
                     const ActiveBuildSettings& activeBuildSettings);

    /// Raised after every finished attempt: (success, error).
    Event<bool, const MaybeError&> onLogUploadResult;

    /// Queues one file, unless it is already queued.
    void TagLogForUpload(const std::string& fullPath, LogMetadata::LogCategory logCategory, const std::string& eventId,
                         const std::string& errorMessage, LogMetadata::UploadType uploadType,
                         bool removeFileAfterConfirmedUpload, DateTime logDate, const std::string& contentHash);
    void Update();

    bool AlreadyPending(const std::string& fullPath) const;
    void RemovePendingUpload(const std::string& fullPath);
    void Save() const;
    LogMetadata GetLogMetadata(const PendingUpload& pendingUpload) const;

    const UploadInfos& GetUploadInfos() const { return uploadInfos; }
    bool IsUploading() const { return uploading; }

private:
    void StartUpload(const PendingUpload& pendingUpload);
    void OnUpload(LogMetadata::LogCategory logCategory);
    void OnLogUploadCompleted(const PendingUpload& pendingUpload, const MaybeError& error);

    IClientAPI& clientApi;
    std::function<std::string()> getDebugString;
    const ActiveBuildSettings& activeBuildSettings;
    UploadInfos uploadInfos;
    RetryTracker logUploadRetryTracker;
    bool uploading = false;
};

}  // namespace grix
