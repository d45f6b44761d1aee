#pragma once

#include <filesystem>
#include <string>

#include "base/TimeSpan.h"
#include "base/Tracked.h"
#include "sdk/LogMetadata.h"
#include "sdk/web/Error.h"

namespace grix {

class BuildSettings;
class Error;
class GameConfig;
class GameServices;
class LocalCrashReporter;
class LogUploadService;
class Settings;
class TrackingEventService;

/// Tags for upload what tells about a problem: the log files, a copy of the save file, the replay of the running
/// battle, profiler files and crash logs. The composition root builds it over the log-upload service.
class LogUploadManager {
public:
    static constexpr const char* userProgressReason = "USER_PROGRESS";
    static constexpr const char* replayReason = "REPLAY";
    static constexpr const char* replayFileName = "replay.json";

    explicit LogUploadManager(LogUploadService& logUploadService);

    void SetTrackingService(TrackingEventService* trackingEventService) {
        this->trackingEventService = trackingEventService;
    }

    void UploadLogs(const std::string& errorMessage, LogMetadata::UploadType uploadType, const std::string& eventId);
    /// With a new event id "GUID" and a GUID.
    void UploadLogs(const std::string& errorMessage, LogMetadata::UploadType uploadType);
    void UploadUserProgression();
    void UploadActiveReplay();
    void UploadProfilerData(const std::filesystem::path& path);
    void SaveCrashLogAndTagItForUpload(const std::string& logMessage, const std::string& stackTrace,
                                       const std::string& context);
    /// Tags each report that the crash reporter kept from earlier runs as a crash log, deleted once its upload is
    /// confirmed, so that each report reaches the server once. The reporter gives none while the player has not
    /// allowed crash reports. Called by the composition root at model start.
    void UploadCrashReports(const LocalCrashReporter& reporter);

    const std::filesystem::path& CrashLogFilePath() const { return crashLogFilePath; }

private:
    LogUploadService& logUploadService;
    const std::filesystem::path crashLogFilePath;
    TrackingEventService* trackingEventService = nullptr;
};

/// Uploads the client logs by itself: after server sync warnings, on the server's demand and after crashes, at most
/// five a day and 45 s apart. Built by the composition root after the game services.
class LogAutoUploadManager : public Tracked {
public:
    /// Off from the quit on, and in the platform integration tests.
    static inline bool shouldUploadLogs = true;

    static constexpr int maxUploadsForOneDay = 5;
    static constexpr TimeSpan smallestUploadInterval = TimeSpan::FromSeconds(45);
    /// A clock further off the server's than this stops automatic uploads.
    static constexpr TimeSpan maxServerClientTimeOffsetToUploadAt = TimeSpan::FromMinutes(15);

    LogAutoUploadManager(GameServices& gameServices, LogUploadService& logUploadService,
                         const BuildSettings& buildSettings, LogUploadManager& logUploadManager);

    /// When the build uploads by itself and the rate allows it.
    void UploadClientLogs(const std::string& uploadReason);
    bool ShouldAutoUpload(bool skip) const;

private:
    void OnSyncWarningReceived(const std::string& eventId, const Error& error, const std::string& gameEventType,
                               const std::string& gameEventTimestamp, bool skipLogUpload);
    void OnForceLogUpload();
    void DoUploadClientLogs(const std::string& reason, const std::string& eventId);

    LogUploadService& logUploadService;
    const BuildSettings& buildSettings;
    LogUploadManager& logUploadManager;
    bool hasUploadedUserProgression = false;
};

/// Takes a run that ended soon after a low-memory warning, without a clean quit, a focus loss or a handled crash, for
/// a low-memory crash, and uploads the logs at the next start.
class LowMemoryLogUploader {
public:
    LowMemoryLogUploader(Settings& settings, LogUploadManager& logUploadManager, const GameConfig& gameConfig,
                         TrackingEventService& trackingEventService);

    void OnLowMemoryWarning();
    void OnCrash();
    void OnQuit();
    void OnApplicationFocus(bool hasFocus);

private:
    bool AppliesToDevice() const;
    void ClearMark();

    Settings& settings;
    LogUploadManager& logUploadManager;
    const GameConfig& gameConfig;
    TrackingEventService& trackingEventService;
};

}  // namespace grix
