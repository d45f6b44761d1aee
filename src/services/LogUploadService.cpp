/*
 * Keeps a queue of log files on disk and uploads them one at a time. TagLogForUpload adds an
 * entry, and Update, when no upload or back-off is running, takes the newest entry and starts its
 * upload. The SDK's callback ends in OnLogUploadCompleted, which either drops the entry or leaves
 * it queued for another try after the back-off. Changes to the queue and the daily counters are
 * saved at once, so waiting entries carry over to the next run.
 */
#include "services/LogUploadService.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Bind.h"
#include "core/files/SaveLoad.h"
#include "core/text/IdGenerator.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/EditorMode.h"
#include "sdk/IClientAPI.h"
#include "sdk/login/DeviceData.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"

namespace grix {
namespace {

// Returns nullopt if the file cannot be opened, while an empty file gives an empty string and is
// still uploaded. Binary mode keeps the bytes as they are, without newline translation.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

// Missing build settings count as not live, so GetLogMetadata then fills in the device name.
bool IsLiveBuild(const ActiveBuildSettings& activeBuildSettings) {
    return activeBuildSettings.buildSettings != nullptr &&
           activeBuildSettings.buildSettings->buildType == BuildType::Live;
}

}  // namespace

LogUploadService::LogUploadService(IClientAPI& clientApi, std::function<std::string()> getDebugString,
                                   const ActiveBuildSettings& activeBuildSettings)
    : clientApi(clientApi),
      getDebugString(std::move(getDebugString)),
      activeBuildSettings(activeBuildSettings),
      uploadInfos(SaveLoad::LoadOrCreateJson<UploadInfos>(uploadedAtFilename)) {}

// The path identifies an entry: tagging a queued path again changes nothing, and the first call's
// category, message and hash stay.
void LogUploadService::TagLogForUpload(const std::string& fullPath, LogMetadata::LogCategory logCategory,
                                       const std::string& eventId, const std::string& errorMessage,
                                       LogMetadata::UploadType uploadType, bool removeFileAfterConfirmedUpload,
                                       DateTime logDate, const std::string& contentHash) {
    if (AlreadyPending(fullPath)) {
        return;
    }

    PendingUpload& pendingUpload = uploadInfos.pendingUploads.emplace_back();
    pendingUpload.fullPath = fullPath;
    pendingUpload.logCategory = logCategory;
    pendingUpload.errorMessage = errorMessage;
    pendingUpload.eventId = eventId;
    pendingUpload.uploadType = uploadType;
    pendingUpload.contentHash = contentHash;
    pendingUpload.logDate = logDate;
    pendingUpload.removeFileAfterConfirmedUpload = removeFileAfterConfirmedUpload;
    pendingUpload.filename = std::filesystem::path(fullPath).filename().string();
    // The id and game version are fixed when the file is tagged. Retries thus carry the same
    // logId, and a log sent after a game update still names the version that tagged it.
    pendingUpload.logId = IdGenerator::GenerateId();
    pendingUpload.gameVersion = activeBuildSettings.GameVersion();
    Save();
}

void LogUploadService::Update() {
    if (uploading || logUploadRetryTracker.WaitForRetry()) {
        return;
    }
    if (uploadInfos.pendingUploads.empty()) {
        logUploadRetryTracker.ResetRetryCount();
        return;
    }

    // Takes the last entry, so the newest file goes first: with A, B and C queued, C is sent
    // before B. It must be a copy, because RemovePendingUpload compares against this path while it
    // erases from the same vector.
    const PendingUpload pendingUpload = uploadInfos.pendingUploads.back();
    std::error_code error;
    // A file that has vanished is no failure: its entry is dropped without back-off, and the next
    // entry gets its turn on a later call.
    if (!std::filesystem::exists(pendingUpload.fullPath, error)) {
        RemovePendingUpload(pendingUpload.fullPath);
        logUploadRetryTracker.ResetRetryCount();
        return;
    }
    StartUpload(pendingUpload);
}

void LogUploadService::StartUpload(const PendingUpload& pendingUpload) {
    const std::optional<std::string> text = ReadWholeFile(pendingUpload.fullPath);
    if (!text) {
        // Exists but cannot be read: it is tried again after the back-off, like a failed upload.
        logUploadRetryTracker.TriggerWaitForRetry();
        return;
    }

    // Set before the SDK call, because a callback that ran immediately would clear the flag, and
    // setting it afterwards would block the queue for good.
    uploading = true;
    OnUpload(pendingUpload.logCategory);
    // The lambda holds its own copy of the entry, since the queue may change before the answer
    // arrives.
    clientApi.Debug_UploadStringToLogService(
        *text, GetLogMetadata(pendingUpload),
        Bind(this, [this, pendingUpload](const MaybeError& error) { OnLogUploadCompleted(pendingUpload, error); }));
}

// Counts attempts, not successes, as it runs before the result is known. Categories other than
// ClientLog share the crash-log counter. The count restarts when the local date changes: after
// three uploads on one day, a fourth that day gives 4, but one just after midnight gives 1.
void LogUploadService::OnUpload(LogMetadata::LogCategory logCategory) {
    UploadInfo& info =
        logCategory == LogMetadata::LogCategory::ClientLog ? uploadInfos.clientLogs : uploadInfos.crashLogs;
    const DateTime now = engine::DeviceClock::LocalNow();
    if (info.lastUploadTime && info.lastUploadTime->Date() == now.Date()) {
        ++info.timesToday;
    } else {
        info.timesToday = 1;
    }
    info.lastUploadTime = now;
    Save();
}

void LogUploadService::OnLogUploadCompleted(const PendingUpload& pendingUpload, const MaybeError& error) {
    if (error) {
        logUploadRetryTracker.TriggerWaitForRetry();
    } else {
        // The entry leaves the saved queue before the file is deleted, so a stop between the two
        // steps does not leave an entry for a file already gone.
        RemovePendingUpload(pendingUpload.fullPath);
        logUploadRetryTracker.ResetRetryCount();
        const std::filesystem::path path(pendingUpload.fullPath);
        std::error_code fileError;
        if (pendingUpload.removeFileAfterConfirmedUpload && std::filesystem::exists(path.parent_path(), fileError)) {
            std::filesystem::remove(path, fileError);
        }
    }
    // Cleared before the event is raised, so subscribers already see IsUploading() as false.
    uploading = false;
    onLogUploadResult(!error.has_value(), error);
}

bool LogUploadService::AlreadyPending(const std::string& fullPath) const {
    return std::ranges::any_of(uploadInfos.pendingUploads,
                               [&](const PendingUpload& pending) { return pending.fullPath == fullPath; });
}

void LogUploadService::RemovePendingUpload(const std::string& fullPath) {
    std::erase_if(uploadInfos.pendingUploads,
                  [&](const PendingUpload& pending) { return pending.fullPath == fullPath; });
    Save();
}

void LogUploadService::Save() const {
    SaveLoad::SaveJson(uploadedAtFilename, uploadInfos);
}

// Mixes two moments: the user, universe, config and debug text are read at upload time, while the
// version, date, hash and ids come from the entry as tagged. Live builds send an empty device
// name.
LogMetadata LogUploadService::GetLogMetadata(const PendingUpload& pendingUpload) const {
    LogMetadata metadata;
    metadata.deviceName = IsLiveBuild(activeBuildSettings) ? std::string() : DeviceData::GetDeviceName();
    metadata.deviceType = engine::DeviceInfo::Model();
    metadata.userId = clientApi.GetLoginUser().userId;
    metadata.universeVersion = clientApi.GetUniverseHash();
    metadata.gameConfigVersion = clientApi.GetGameConfigHash();
    metadata.logCategory = pendingUpload.logCategory;
    metadata.uploadType = pendingUpload.uploadType;
    metadata.errorType = pendingUpload.errorMessage;
    metadata.inputSource =
        engine::EditorMode::IsEnabled() ? LogMetadata::InputSource::Editor : LogMetadata::InputSource::Device;
    metadata.additionalDebugData = getDebugString ? getDebugString() : std::string();
    metadata.os = engine::DeviceInfo::OperatingSystem();
    metadata.clientVersion = pendingUpload.gameVersion;
    metadata.contentHash = pendingUpload.contentHash;
    metadata.logDate = pendingUpload.logDate;
    metadata.eventId = pendingUpload.eventId;
    metadata.logId = pendingUpload.logId;
    metadata.filename = pendingUpload.filename;
    return metadata;
}

}  // namespace grix
