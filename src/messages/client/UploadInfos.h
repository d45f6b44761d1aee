#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "sdk/LogMetadata.h"

namespace grix {

class Archive;

/// Limits the uploads of one kind of log.
struct UploadInfo {
    std::optional<DateTime> lastUploadTime;
    int timesToday = 0;

    void Describe(Archive& archive);
};

/// A log file that waits to be uploaded.
struct PendingUpload {
    std::string fullPath;
    LogMetadata::LogCategory logCategory = LogMetadata::LogCategory::ClientLog;
    std::string errorMessage;
    std::string eventId;
    LogMetadata::UploadType uploadType = LogMetadata::UploadType::Automatic;
    bool removeFileAfterConfirmedUpload = false;
    std::string contentHash;
    DateTime logDate;
    std::string logId;
    std::string filename;
    std::string gameVersion;

    void Describe(Archive& archive);
};

/// What the log-upload service saves between runs.
struct UploadInfos {
    UploadInfo clientLogs;
    UploadInfo crashLogs;
    std::vector<PendingUpload> pendingUploads;

    void Describe(Archive& archive);
};

}  // namespace grix
