/*
 * Gathers files that tell about a problem and hands their paths to the log-upload service with a
 * category, an event id, a reason and a time. Save copies, replays and crash logs are written into
 * the crash-log folder under an unused name and then tagged; client logs, profiler files and saved
 * crash reports are tagged where they lie. The automatic uploader puts switches and rate limits in
 * front of the same calls. The low-memory uploader works across two runs: one leaves a time mark
 * in the settings, and the next judges it on construction and clears it.
 */
#include "platform/crash/LogUploadManager.h"

#include <fstream>

#include <fmt/format.h>

#include "base/Guid.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "core/files/Md5.h"
#include "core/files/PathHelper.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Memory.h"
#include "platform/crash/LocalCrashReporter.h"
#include "platform/tracking/TrackingEventService.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "services/GameServices.h"
#include "services/LogUploadService.h"
#include "settings/BuildSettings.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace grix {
namespace {

// Profiler captures above this are not sent.
constexpr double kMaxProfilerFileBytes = 30000000000.0;

std::string NewEventId() {
    return "GUID" + NewGuid();
}

// The error_code overload keeps a missing or unreadable folder from throwing; both come back as
// false.
bool FolderExists(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::trunc | std::ios::binary);
    file << text;
    // A failed open also sets the stream's fail state, so this one check covers opening and
    // writing. The callers turn the exception into a skipped upload.
    if (!file) {
        throw std::runtime_error("Could not write " + path.string());
    }
}

// Each upload gets a file of its own: two documents appended to one file would be read as neither.
fs::path NewUploadFile(const fs::path& folder, std::string_view stem, std::string_view extension) {
    const int64_t now = DateTimeExtension::ToMillisSince1970Long(TimeManager::CurrentClientTimeUtc());
    std::error_code error;
    // The first unused name wins. With the stem replay, the extension .json and the time
    // 1700000000000, attempt 0 tries replay_1700000000000.json and attempt 1 tries
    // replay_1700000000000_1.json. Nothing is created here, so a name counts as taken only after
    // the caller has written the file.
    for (int attempt = 0;; ++attempt) {
        fs::path path =
            folder / fmt::format("{}_{}{}{}", stem, now, attempt == 0 ? "" : fmt::format("_{}", attempt), extension);
        // An error during the check reads as absent, which ends the loop instead of trying names
        // for ever.
        if (!fs::exists(path, error)) {
            return path;
        }
    }
}

}  // namespace

LogUploadManager::LogUploadManager(LogUploadService& logUploadService)
    : logUploadService(logUploadService), crashLogFilePath(FilePaths::CrashLogsPath()) {
    PathHelper::CreateDataPath(crashLogFilePath);
}

// The files of one call share an event id and a time, so they can be recognised as one set.
// Subfolders are not entered. Nothing is caught here, so an exception from tagging reaches the
// caller.
void LogUploadManager::UploadLogs(const std::string& errorMessage, LogMetadata::UploadType uploadType,
                                  const std::string& eventId) {
    const fs::path folder = FilePaths::LogsPath();
    if (!FolderExists(folder)) {
        return;
    }
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    std::error_code error;
    // If the folder cannot be opened, the error_code overload yields an end iterator and the loop
    // body does not run.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            logUploadService.TagLogForUpload(entry.path().string(), LogMetadata::LogCategory::ClientLog, eventId,
                                             errorMessage, uploadType, false, now, {});
        }
    }
}

void LogUploadManager::UploadLogs(const std::string& errorMessage, LogMetadata::UploadType uploadType) {
    UploadLogs(errorMessage, uploadType, NewEventId());
}

void LogUploadManager::UploadUserProgression() {
    try {
        const DateTime now = TimeManager::CurrentClientTimeUtc();
        // The name carries the day and then the milliseconds: on 5 March 2024 at 00:00 UTC it is
        // userprogress20240305_1709596800000.log.
        const fs::path path =
            NewUploadFile(crashLogFilePath, fmt::format("userprogress{}", now.ToString("yyyyMMdd")), ".log");
        if (FolderExists(crashLogFilePath)) {
            // When the loader has no content, an empty file is still written and tagged.
            WriteFile(path, UserProgressionDataLoader::LoadUserProgressionDataFileContent().value_or(""));
        }
        logUploadService.TagLogForUpload(path.string(), LogMetadata::LogCategory::UserReport, {}, userProgressReason,
                                         LogMetadata::UploadType::Manual, true, now, {});
    } catch (const std::exception&) {
        // A report about a problem must never become one.
    }
}

void LogUploadManager::UploadActiveReplay() {
    try {
        // The replay manager is global and may be null; that is an ordinary outcome here, logged
        // at debug level and not as a failure.
        if (GlobalGameData::replayManager == nullptr) {
            GrixLogger::LogDebug("No replay to upload");
            return;
        }
        const fs::path path = NewUploadFile(crashLogFilePath, fs::path(replayFileName).stem().string(),
                                            fs::path(replayFileName).extension().string());
        if (FolderExists(crashLogFilePath)) {
            WriteFile(path, GlobalGameData::replayManager->GetReplayJson());
        }
        logUploadService.TagLogForUpload(path.string(), LogMetadata::LogCategory::UserReport, {}, replayReason,
                                         LogMetadata::UploadType::Manual, true, TimeManager::CurrentClientTimeUtc(),
                                         {});
    } catch (const std::exception&) {
        GrixLogger::LogWarning("Failed to upload replay");
    }
}

// Tags the regular files directly inside the folder under one event id. The throwing filesystem
// calls are used on purpose with the catch below: the first failure ends the loop, and files
// tagged before it stay tagged.
void LogUploadManager::UploadProfilerData(const fs::path& path) {
    try {
        if (!FolderExists(path)) {
            return;
        }
        const std::string eventId = NewEventId();
        const DateTime now = TimeManager::CurrentClientTimeUtc();
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            // The limit itself still passes: a file of exactly 30000000000 bytes is sent, one byte
            // more is skipped.
            if (!entry.is_regular_file() || static_cast<double>(entry.file_size()) > kMaxProfilerFileBytes) {
                continue;
            }
            // The reason is the whole path in capitals, so /tmp/run.raw gives /TMP/RUN.RAW. The
            // path passed for the upload keeps its case, which matters on case-sensitive file
            // systems.
            std::string reason = entry.path().string();
            for (char& letter : reason) {
                // toupper is undefined for negative values, which a plain char can hold for
                // non-ASCII bytes, hence the cast to unsigned char first.
                letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            }
            logUploadService.TagLogForUpload(entry.path().string(), LogMetadata::LogCategory::ClientLog, eventId,
                                             reason, LogMetadata::UploadType::Manual, true, now, {});
        }
    } catch (const std::exception&) {
        // Profiler files are a bonus; a failure to send them changes nothing.
    }
}

void LogUploadManager::SaveCrashLogAndTagItForUpload(const std::string& logMessage, const std::string& stackTrace,
                                                     const std::string& context) {
    try {
        fs::path path =
            crashLogFilePath / fmt::format("grixcrashlog{}.log", engine::DeviceClock::UtcNow().ToUnixMilliseconds());
        // Two crashes in the same millisecond would share a name, and WriteFile truncates. The
        // second one therefore gets a longer name built on the first stem, such as
        // grixcrashlog1700000000000_1700000000000.log.
        if (std::error_code error; fs::exists(path, error)) {
            path = NewUploadFile(crashLogFilePath, path.stem().string(), ".log");
        }
        if (FolderExists(crashLogFilePath)) {
            std::string text = logMessage + "\n" + stackTrace;
            if (!context.empty()) {
                text += "\n-- Context --\n" + context;
            }
            WriteFile(path, text);
        }
        // The hash covers the stack trace alone, so the same crash keeps its hash when the message
        // or the context differs. UploadCrashReports hashes the saved stack in the same way.
        logUploadService.TagLogForUpload(path.string(), LogMetadata::LogCategory::CrashLog, {}, logMessage,
                                         LogMetadata::UploadType::Automatic, true, TimeManager::CurrentClientTimeUtc(),
                                         Md5::CreateMd5(stackTrace));
    } catch (const std::exception&) {
        // Crash handling runs inside the crash; it must not add a second one.
    }
    // A try block of its own lets the crash be tracked even when writing or tagging the log has
    // thrown. The service is null until SetTrackingService is called.
    try {
        if (trackingEventService != nullptr) {
            trackingEventService->TrackCrash(logMessage);
        }
    } catch (const std::exception&) {
        // As above.
    }
}

// An empty list, as with collection off, tags nothing. One try block spans the loop, so an
// exception leaves the remaining reports untagged in this call.
void LogUploadManager::UploadCrashReports(const LocalCrashReporter& reporter) {
    try {
        const DateTime now = TimeManager::CurrentClientTimeUtc();
        for (const SavedCrashReport& report : reporter.SavedReports()) {
            logUploadService.TagLogForUpload(report.file.string(), LogMetadata::LogCategory::CrashLog, {},
                                             report.summary, LogMetadata::UploadType::Automatic, true, now,
                                             Md5::CreateMd5(report.stack));
        }
    } catch (const std::exception& exception) {
        GrixLogger::LogWarning("Could not tag the crash reports for upload: {}", exception.what());
    }
}

LogAutoUploadManager::LogAutoUploadManager(GameServices& gameServices, LogUploadService& logUploadService,
                                           const BuildSettings& buildSettings, LogUploadManager& logUploadManager)
    : logUploadService(logUploadService), buildSettings(buildSettings), logUploadManager(logUploadManager) {
    gameServices.onSyncWarningReceived.Subscribe(this, &LogAutoUploadManager::OnSyncWarningReceived);
    gameServices.onForceLogUpload.Subscribe(this, &LogAutoUploadManager::OnForceLogUpload);
}

bool LogAutoUploadManager::ShouldAutoUpload(bool skip) const {
    if (skip) {
        return false;
    }
    const TimeSpan offset = TimeManager::GetOffset();
    // The offset counts in both directions: 16 minutes ahead or behind refuses, exactly 15 minutes
    // passes.
    if (offset > LogAutoUploadManager::maxServerClientTimeOffsetToUploadAt ||
        offset < -LogAutoUploadManager::maxServerClientTimeOffsetToUploadAt) {
        return false;
    }
    const UploadInfo& clientLogs = logUploadService.GetUploadInfos().clientLogs;
    // Without an earlier upload neither rate limit applies.
    if (clientLogs.lastUploadTime) {
        const DateTime now = engine::DeviceClock::LocalNow();
        // After an upload at 12:00:00, a request at 12:00:44 is refused and one at 12:00:45
        // passes. The stored time is compared with the device's local time, so it has to be local
        // too.
        if (*clientLogs.lastUploadTime + LogAutoUploadManager::smallestUploadInterval > now) {
            return false;
        }
        // The count blocks only together with today's date; five uploads recorded yesterday do not
        // hold back the first one today.
        if (clientLogs.timesToday >= maxUploadsForOneDay && clientLogs.lastUploadTime->Date() == now.Date()) {
            return false;
        }
    }
    return true;
}

void LogAutoUploadManager::UploadClientLogs(const std::string& uploadReason) {
    if (buildSettings.autoUploadLogs && ShouldAutoUpload(false)) {
        DoUploadClientLogs(uploadReason, NewEventId());
    }
}

void LogAutoUploadManager::OnSyncWarningReceived(const std::string& eventId, const Error& error,
                                                 const std::string& gameEventType,
                                                 const std::string& /*gameEventTimestamp*/, bool skipLogUpload) {
    if (buildSettings.autoUploadLogs && ShouldAutoUpload(skipLogUpload)) {
        // The reason joins the event type and the error code with a colon, and the warning's own
        // event id is kept so that the logs can be matched to it.
        DoUploadClientLogs(gameEventType + ":" + error.ErrorCode(), eventId);
    }
}

// A server demand passes over the build setting, the clock check and the rate limits; only
// shouldUploadLogs can still stop it.
void LogAutoUploadManager::OnForceLogUpload() {
    DoUploadClientLogs("ON_SERVER_DEMAND_UPLOAD", NewEventId());
}

void LogAutoUploadManager::DoUploadClientLogs(const std::string& reason, const std::string& eventId) {
    if (!shouldUploadLogs) {
        return;
    }
    GrixLogger::LogWarning("Uploading logs for reason: " + reason);
    logUploadManager.UploadLogs(reason, LogMetadata::UploadType::Automatic, eventId);
    // The save copy goes along once per manager object. UploadUserProgression keeps its exceptions
    // to itself, so the flag records an attempt.
    if (!hasUploadedUserProgression) {
        logUploadManager.UploadUserProgression();
        hasUploadedUserProgression = true;
    }
}

LowMemoryLogUploader::LowMemoryLogUploader(Settings& settings, LogUploadManager& logUploadManager,
                                           const GameConfig& gameConfig, TrackingEventService& trackingEventService)
    : settings(settings),
      logUploadManager(logUploadManager),
      gameConfig(gameConfig),
      trackingEventService(trackingEventService) {
    // With a timespan of 10 minutes and a mark at 12:00, a start at 12:09 counts as a low-memory
    // crash and one at 12:10 does not.
    if (AppliesToDevice() && settings.GetLastMemoryWarning() + gameConfig.lowMemoryWarningLogUploadTimespan >
                                 engine::DeviceClock::UtcNow()) {
        logUploadManager.UploadLogs("Low memory warning", LogMetadata::UploadType::Automatic);
        trackingEventService.TrackCrash("potential low memory crash");
        GrixCrashlytics::TrackError("Low memory warning crash?");
    }
    // Clearing comes after the check, which needs the old mark, and runs in either case so that
    // one warning is not judged again at a later start.
    ClearMark();
}

bool LowMemoryLogUploader::AppliesToDevice() const {
    return engine::Memory::SystemMb() > gameConfig.lowMemoryWarningLogUploadThresholdMb;
}

void LowMemoryLogUploader::ClearMark() {
    // The minimum date stands for no mark: adding the timespan still gives a time long past.
    settings.SetLastMemoryWarning(DateTime::MinValue());
}

void LowMemoryLogUploader::OnLowMemoryWarning() {
    if (AppliesToDevice()) {
        // A later warning overwrites the earlier one, so the window runs from the latest. It must
        // be UTC, as the constructor compares it with UTC.
        settings.SetLastMemoryWarning(engine::DeviceClock::UtcNow());
    }
}

void LowMemoryLogUploader::OnCrash() {
    // A crash that was handled must not be counted a second time as a low-memory crash at the next
    // start.
    ClearMark();
}

void LowMemoryLogUploader::OnQuit() {
    ClearMark();
}

void LowMemoryLogUploader::OnApplicationFocus(bool hasFocus) {
    // Only losing the focus clears the mark; gaining it leaves a warning in force.
    if (!hasFocus) {
        ClearMark();
    }
}

}  // namespace grix
