/*
 * Runs LogUploadService against a local test back end and checks which tagged logs stay queued,
 * which one is tried first and what metadata goes with them. Files are written to the cache folder
 * and tagged, then Update starts an attempt and GetUploadInfos shows the queue and the daily
 * counters. The queue outlives the service object, so a second service built on the same folder
 * sees what the first one tagged.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/files/PathHelper.h"
#include "engine/device/DeviceClock.h"
#include "services/LogUploadService.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

class LogUpload : public testing::Test {
protected:
    LogUpload() {
        // Noon is hours away from midnight, so the per-day counters cannot roll over in the middle
        // of a test.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        activeBuildSettings.buildSettings = &buildSettings;
    }

    // Writes a real file, because an entry whose file is missing is dropped by Update. Calling it
    // twice with one name rewrites the file and returns the same path.
    std::string File(const std::string& name) {
        const std::filesystem::path path = PathHelper::GetCacheDataPath() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "log of " << name;
        return path.string();
    }

    void Tag(LogUploadService& service, const std::string& path, LogMetadata::LogCategory category) {
        service.TagLogForUpload(path, category, "event1", "reason", LogMetadata::UploadType::Automatic, true,
                                DateTime(2030, 5, 1), "");
    }

    TestBackEnd backEnd;
    // Needs the back end's address, so it must be declared after backEnd.
    TestSdkClient client{backEnd.Url()};
    BuildSettings buildSettings;
    ActiveBuildSettings activeBuildSettings;
};

TEST_F(LogUpload, APathIsQueuedOnceAndTheQueueSurvivesARestart) {
    {
        LogUploadService service(client.Api(), nullptr, activeBuildSettings);
        // The inner scope ends the first service before the second is built, so the single entry
        // found later must come from what was stored.
        Tag(service, File("a.log"), LogMetadata::LogCategory::ClientLog);
        Tag(service, File("a.log"), LogMetadata::LogCategory::ClientLog);
    }
    LogUploadService restarted(client.Api(), nullptr, activeBuildSettings);
    ASSERT_EQ(restarted.GetUploadInfos().pendingUploads.size(), 1U);
    EXPECT_EQ(restarted.GetUploadInfos().pendingUploads[0].filename, "a.log");
}

TEST_F(LogUpload, TheLatestTaggedGoesFirstAndAttemptsAreCountedPerDayAndKind) {
    LogUploadService service(client.Api(), nullptr, activeBuildSettings);
    Tag(service, File("client.log"), LogMetadata::LogCategory::ClientLog);
    Tag(service, File("crash.log"), LogMetadata::LogCategory::CrashLog);

    // The attempt is counted when it starts; on loopback its answer may already be in by the next line.
    service.Update();
    // The crash log was tagged last and is the one counted, which shows both the order and that
    // each kind has its own counter.
    EXPECT_EQ(service.GetUploadInfos().crashLogs.timesToday, 1);
    EXPECT_EQ(service.GetUploadInfos().clientLogs.timesToday, 0);

    // No log service listens there: the attempt fails, stays queued and waits for the back-off.
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return !service.IsUploading(); }));
    EXPECT_EQ(service.GetUploadInfos().pendingUploads.size(), 2U);
    // The clock has not been moved on, so this call falls inside the back-off and must start
    // nothing.
    service.Update();
    EXPECT_FALSE(service.IsUploading());
}

TEST_F(LogUpload, AFileThatIsGoneIsDroppedWithoutAnAttempt) {
    LogUploadService service(client.Api(), nullptr, activeBuildSettings);
    const std::string path = File("gone.log");
    Tag(service, path, LogMetadata::LogCategory::UserReport);
    // Removed after tagging, so it is Update that has to notice the loss.
    std::filesystem::remove(path);

    service.Update();

    EXPECT_FALSE(service.IsUploading());
    EXPECT_TRUE(service.GetUploadInfos().pendingUploads.empty());
    EXPECT_EQ(service.GetUploadInfos().crashLogs.timesToday, 0);
}

TEST_F(LogUpload, ALiveBuildSendsNoDeviceNameAndTheVersionThatWroteTheLog) {
    buildSettings.buildType = BuildType::Live;
    LogUploadService service(client.Api(), [] { return std::string("debug facts"); }, activeBuildSettings);
    PendingUpload pending;
    // The pending entry's own version must reach the metadata, since a log may be uploaded by a
    // later build than the one that wrote it.
    pending.gameVersion = "0.9.0.3";
    pending.logCategory = LogMetadata::LogCategory::CrashLog;

    const LogMetadata metadata = service.GetLogMetadata(pending);

    EXPECT_EQ(metadata.deviceName, "");
    EXPECT_EQ(metadata.clientVersion, "0.9.0.3");
    EXPECT_EQ(metadata.additionalDebugData, "debug facts");
    EXPECT_EQ(metadata.logCategory, LogMetadata::LogCategory::CrashLog);
}

}  // namespace
}  // namespace grix
