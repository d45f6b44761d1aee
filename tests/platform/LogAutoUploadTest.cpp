/*
 * Drives the automatic log upload from the events that start it, a sync warning or a forced upload
 * from the server, and looks at the queue of pending uploads that results. The events are raised
 * on the client's Api, LogAutoUploadManager reacts to them, and LogUploadService holds the queue.
 * The log service is null, so nothing leaves the machine and an attempt ends in failure. Time
 * comes from DeviceClock, which the tests set and advance by hand.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/PathHelper.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "platform/crash/LogUploadManager.h"
#include "progress/UserProgressionData.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "services/LogUploadService.h"
#include "support/logic/TestGameServices.h"

namespace grix {
namespace {

class LogAutoUpload : public testing::Test {
protected:
    // The members below are built before this body runs, so the automatic manager already exists
    // when the flag is switched on and the log file is written.
    LogAutoUpload() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        fixture.buildSettings.autoUploadLogs = true;
        std::filesystem::create_directories(FilePaths::LogsPath());
        std::ofstream(FilePaths::LogsPath() / "grixlog000000000001.log") << "a log";
    }

    // The command and the error code given here come back joined as the upload's reason,
    // "CLAIM_QUEST:FAILURE".
    void Warn(bool skip = false) {
        fixture.client.Api().onSyncWarningReceived("event1", Error("FAILURE", ""), "CLAIM_QUEST", "", skip);
    }

    /// Takes the upload attempt that the next frame makes; without a log service it fails.
    void Attempt() {
        uploads.Update();
        TestSdkClient::StepUntil([&] { return !uploads.IsUploading(); });
    }

    size_t Pending() const { return uploads.GetUploadInfos().pendingUploads.size(); }

    // The order of declaration is the order of construction: each member takes references to the
    // ones above it, so moving one up would hand out an object that is not built yet.
    TestGameServices fixture;
    GameServices& services = fixture.Make();
    LogUploadService uploads{fixture.client.Api(), nullptr, fixture.activeBuildSettings};
    LogUploadManager manager{uploads};
    LogAutoUploadManager automatic{services, uploads, fixture.buildSettings, manager};
};

TEST_F(LogAutoUpload, ASyncWarningUploadsTheLogsAndOnceARunTheSaveFile) {
    Warn();
    // An assertion that stops the test, as the lines below index the first two entries.
    ASSERT_EQ(Pending(), 2U) << "the log file and the save-file copy";
    EXPECT_EQ(uploads.GetUploadInfos().pendingUploads[0].errorMessage, "CLAIM_QUEST:FAILURE");
    EXPECT_EQ(uploads.GetUploadInfos().pendingUploads[0].eventId, "event1");
    EXPECT_EQ(uploads.GetUploadInfos().pendingUploads[1].errorMessage, LogUploadManager::userProgressReason);
}

TEST_F(LogAutoUpload, UploadsAreAtLeast45SecondsApartButTheServerMayAlwaysAsk) {
    // With the constructor's file this makes three logs, so the queue still holds some after one
    // is taken out.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::ofstream(FilePaths::LogsPath() / ("extra" + std::to_string(attempt) + ".log")) << "more";
    }
    Warn();
    // Only client-log attempts count for the rate: leave the save-file copy out of this one.
    uploads.RemovePendingUpload(uploads.GetUploadInfos().pendingUploads.back().fullPath);
    Attempt();
    ASSERT_EQ(uploads.GetUploadInfos().clientLogs.timesToday, 1);
    uploads.RemovePendingUpload(uploads.GetUploadInfos().pendingUploads.front().fullPath);
    const size_t before = Pending();

    // 30 seconds is less than the 45 that must lie between uploads, so the warning adds nothing,
    // although a log is missing from the queue.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(30));
    Warn();
    EXPECT_EQ(Pending(), before) << "too soon after the last attempt";

    fixture.client.Api().onForceLogUploadReceived();
    EXPECT_EQ(Pending(), before + 1) << "the log taken out goes again; the save file went once this run";
}

TEST_F(LogAutoUpload, ASkippedWarningAndAClockFarFromTheServerUploadNothing) {
    Warn(true);
    EXPECT_EQ(Pending(), 0U);

    // Puts the server 20 minutes ahead of the device. The warning that follows is not a skipped
    // one, so the clock difference alone has to stop it.
    TimeManager::SetServerTime(engine::DeviceClock::UtcNow() + TimeSpan::FromMinutes(20),
                               engine::DeviceClock::UtcNow());
    Warn();
    EXPECT_EQ(Pending(), 0U);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

// Calls the manager directly, so the limit of one save file a run, which the automatic path keeps,
// does not apply here. SaveNow comes first, so that there is a save on disk to copy.
TEST_F(LogAutoUpload, EachSaveFileCopyIsAFileOfItsOwnThatReadsAsTheSave) {
    fixture.test.player.SaveNow(true);
    manager.UploadUserProgression();
    manager.UploadUserProgression();
    std::vector<std::string> copies;
    for (const auto& pending : uploads.GetUploadInfos().pendingUploads) {
        if (pending.errorMessage == LogUploadManager::userProgressReason) {
            copies.push_back(pending.fullPath);
        }
    }
    ASSERT_EQ(copies.size(), 2U) << "a second copy is a second upload";
    EXPECT_NE(copies[0], copies[1]);
    for (const std::string& copy : copies) {
        // Binary mode, so that no line ending is converted and the comparison is byte for byte.
        std::ifstream file(copy, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, UserProgressionDataLoader::LoadUserProgressionDataFileContent().value_or(""))
            << "one save per file, as the server reads it";
    }
}

}  // namespace
}  // namespace grix
