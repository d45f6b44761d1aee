#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/Enum.h"

namespace grix {

/// The header of an uploaded client log.
struct LogMetadata {
    GRIX_NESTED_ENUM(LogCategory, ClientLog, CrashLog, UserReport);
    GRIX_NESTED_ENUM(UploadType, Automatic, Manual);
    GRIX_NESTED_ENUM(InputSource, Editor, Device);

    std::string deviceName;
    std::string deviceType;
    std::string userId;
    std::string universeVersion;
    std::string gameConfigVersion;
    LogCategory logCategory = LogCategory::ClientLog;
    UploadType uploadType = UploadType::Automatic;
    std::string errorType;
    InputSource inputSource = InputSource::Editor;
    std::string additionalDebugData;
    std::string os;
    std::string clientVersion;
    std::string contentHash;
    DateTime logDate;
    std::string eventId;
    std::string logId;
    std::string filename;

    /// One "name=value" line per field, a rule, and then the debug data.
    std::string ToLogHeaderFormat() const;
};

}  // namespace grix
