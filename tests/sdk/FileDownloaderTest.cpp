/*
 * Tests downloading in two layers: the retry loop on top of a fake that fails a chosen number of
 * times, and the web downloader against a server on this machine, with files in a temporary
 * folder. The fake finishes inside the call, so the retry test can check at once. The web
 * downloader finishes later, on a stepped frame, so its tests keep the server and the result alive
 * until the callback has come.
 */
#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "core/engine/IRoutineStarter.h"
#include "core/files/ZipUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "sdk/download/FileDownloader.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/core/FullDisk.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

/// Fails a set number of times, remembering the wait that it was asked for before each try.
class FlakyDownloader : public IFileDownloader {
public:
    void DownloadFile(const std::string&, const std::string&, DownloadFinishCallback finishCallback,
                      DownloadProgressCallback, float waitSeconds, bool) override {
        waits.push_back(waitSeconds);
        // The count drops before the callback runs, so a retry started from inside the callback
        // already sees the lower number. With 6 the first six tries fail and the seventh succeeds.
        finishCallback(failuresLeft-- > 0 ? MaybeError(Error("DownloadFailed", "no")) : std::nullopt);
    }

    int failuresLeft = 0;
    std::vector<float> waits;
};

TEST(RetryFileDownloaderTest, WaitsOneOneThreeThenFiveSecondsAndNeverReportsAFailure) {
    FlakyDownloader downloader;
    downloader.failuresLeft = 6;
    std::vector<MaybeError> finishes;
    RetryFileDownloader::DownloadFileWithRetry(
        downloader, "http://127.0.0.1/x", "unused", [&](const MaybeError& error) { finishes.push_back(error); },
        nullptr, false, false);
    // Six failures and one success make seven tries; the first already waits 1 second, and from
    // the fourth on the wait stays at 5.
    EXPECT_THAT(downloader.waits, testing::ElementsAre(1, 1, 3, 5, 5, 5, 5));
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0], std::nullopt);

    // An existing file is taken as downloaded without a request.
    TempFolder folder;
    const std::filesystem::path existing = folder.Write("here.json", "{}");
    RetryFileDownloader::DownloadFileWithRetry(
        downloader, "http://127.0.0.1/x", existing.string(),
        [&](const MaybeError& error) { finishes.push_back(error); }, nullptr, true, false);
    EXPECT_EQ(downloader.waits.size(), 7u);
    EXPECT_EQ(finishes.size(), 2u);
}

class FileDownloaderTest : public testing::Test {
protected:
    void SetUp() override { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    /// Downloads the answer of the server once, without retries.
    MaybeError Download(const LoopbackServer::Response& response, const std::string& name, bool uncompress) {
        LoopbackServer server(response);
        EngineWebRequestFileDownloader downloader(RoutineStarter::Shared());
        // Two levels of optional: the outer one is empty until the callback runs, the inner one is
        // empty when the download succeeded.
        std::optional<MaybeError> result;
        downloader.DownloadFile(
            server.Url("/file"), (folder.Path() / name).string(), [&](const MaybeError& error) { result = error; },
            nullptr, 0, uncompress);
        EXPECT_TRUE(TestSdkClient::StepUntil([&] { return result.has_value(); }));
        return result.value_or(Error("test", "never finished"));
    }

    TempFolder folder;
};

TEST_F(FileDownloaderTest, AGzipAnswerIsStoredUnpackedAndAnyOtherAsItCame) {
    // Nothing here creates the folder "a", so the downloader has to make it.
    EXPECT_EQ(Download({.body = ZipUtil::GzipCompress("packed text")}, "a/packed.json", true), std::nullopt);
    EXPECT_EQ(folder.Read("a/packed.json"), "packed text");
    // Unpacking is asked for here too, so a body that is not gzip must pass through unchanged.
    EXPECT_EQ(Download({.body = "plain text"}, "plain.json", true), std::nullopt);
    EXPECT_EQ(folder.Read("plain.json"), "plain text");
    const std::string packed = ZipUtil::GzipCompress("kept packed");
    EXPECT_EQ(Download({.body = packed}, "kept.gz", false), std::nullopt);
    EXPECT_EQ(folder.Read("kept.gz"), packed);
}

TEST_F(FileDownloaderTest, AnEmptyAnswerOrAnHttpErrorFailsTheDownload) {
    const MaybeError empty = Download({.body = ""}, "empty.json", true);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->ErrorCode(), "DownloadFailed");
    EXPECT_EQ(empty->Message(), "Failed to get data for file");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "empty.json"));

    const MaybeError missing = Download({.status = 404, .body = "gone"}, "missing.json", true);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->ErrorCode(), "DownloadFailed");
}

TEST_F(FileDownloaderTest, AWaitBeforeADownloadRunsOnTheClockWhateverTheGameSpeed) {
    LoopbackServer server(LoopbackServer::Response{.status = 404, .body = "gone"});
    EngineWebRequestFileDownloader downloader(RoutineStarter::Shared());
    const std::string url = server.Url("/config/game/ABC");
    std::optional<MaybeError> result;
    struct Speed {
        // The time scale is global, so the destructor puts it back even when the test leaves
        // early.
        Speed() { engine::Time::SetScale(10); }
        ~Speed() { engine::Time::SetScale(1); }
    } fastBattle;

    downloader.DownloadFile(
        url, (folder.Path() / "config.json").string(), [&](const MaybeError& error) { result = error; }, nullptr, 5,
        true);
    // At speed 10 these 4.5 seconds would count as 45 of game time, well past the wait of 5, so a
    // started download would show here. The 0.6 that follow bring the clock to 5.1.
    engine::FrameLoop::StepSeconds(4.5f);
    EXPECT_FALSE(TestLog::Contains("Downloading: '" + url));
    EXPECT_FALSE(result.has_value());

    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_TRUE(TestLog::Contains("Downloading: '" + url));
    EXPECT_TRUE(TestSdkClient::StepUntil([&] { return result.has_value(); }));
}

TEST_F(FileDownloaderTest, AWriteThatFailsIsReportedAsAFullDisk) {
    TestLog::AllowErrors("Error saving file");
    // A run of one letter packs to far less than 256 bytes, so in the gzip round it is the
    // unpacked 4096 that do not fit.
    const std::string big(4096, 'x');
    for (const bool gzip : {false, true}) {
        const std::string name = gzip ? "big.gz.json" : "big.json";
        MaybeError error;
        {
            // The block ends the full disk before the checks run.
            FullDisk disk(256);
            error = Download({.body = gzip ? ZipUtil::GzipCompress(big) : big}, name, true);
        }
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->ErrorCode(), "DiskFull") << name;
        EXPECT_EQ(error->Message(), "Failed to save file: " + (folder.Path() / name).string());
    }
}

}  // namespace
}  // namespace grix
