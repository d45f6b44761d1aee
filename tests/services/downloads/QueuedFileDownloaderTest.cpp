/*
 * Tests the download queue with a fake downloader that keeps each transfer open until the test
 * finishes it, so the tests decide when and how a transfer ends. Requests go into the queue, each
 * Update may start one of them, and finishing a transfer reports to its requesters or leaves the
 * entry for another try. Lower priority numbers are more urgent. Time and network state come from
 * the overridable device clock and reachability, which the tests set to steer back-off and Wi-Fi
 * rules.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "engine/net/Network.h"
#include "services/downloads/QueuedFileDownloader.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

/// Holds every transfer until the test finishes it.
class HeldDownloader : public IFileDownloader {
public:
    struct Transfer {
        std::string filename;
        DownloadFinishCallback finish;
    };

    void DownloadFile(const std::string& /*url*/, const std::string& filename, DownloadFinishCallback finishCallback,
                      DownloadProgressCallback /*progressCallback*/, float /*waitSeconds*/,
                      bool /*uncompressBeforeSave*/) override {
        // Finished transfers stay in the list, so an index keeps pointing to the same transfer and
        // the size is the number of starts so far.
        transfers.push_back({filename, std::move(finishCallback)});
    }

    void Finish(size_t index, const MaybeError& error = std::nullopt) {
        // Copied before the call, because the callback may start another download. That would grow
        // the vector and could move or destroy the function while it is running.
        const DownloadFinishCallback finish = transfers.at(index).finish;
        finish(error);
    }

    std::vector<Transfer> transfers;
};

class QueuedDownloads : public testing::Test {
protected:
    void SetUp() override {
        // Fixes the network as Wi-Fi, so the result does not depend on the machine running the
        // tests. TearDown lifts the override again.
        engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override { engine::Network::OverrideReachability(std::nullopt); }

    void Queue(const std::string& name, int priority, std::vector<std::string>* finished = nullptr) {
        queue.QueueFileDownload(
            "http://host/" + name, name, priority,
            [finished, name](const MaybeError& error) {
                // Writes the bare name for success and name:code for a failure, for example
                // a:DownloadFailed. The list is held by pointer and must outlive the queue's use
                // of the callback.
                if (finished != nullptr) {
                    finished->push_back(error ? name + ":" + error->ErrorCode() : name);
                }
            },
            nullptr, false);
    }

    // Declared before the queue, which is built on it and must be destroyed first.
    HeldDownloader downloader;
    QueuedFileDownloader queue{downloader};
};

TEST_F(QueuedDownloads, OneEntryPerFileTakesTheMostUrgentPriorityAndTellsEveryRequester) {
    std::vector<std::string> finished;
    Queue("a", 10, &finished);
    // The same file again with a lower number: the two requests share one entry, which moves from
    // 10 to 0.
    Queue("a", 0, &finished);
    ASSERT_EQ(queue.Queue().size(), 1u);
    EXPECT_EQ(queue.Queue()[0]->priority, 0);

    queue.Update();
    ASSERT_EQ(downloader.transfers.size(), 1u);
    downloader.Finish(0);
    // One transfer, but both requesters hear of it.
    EXPECT_EQ(finished, (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(queue.HasQueue());
}

TEST_F(QueuedDownloads, FiveRunAtOnceOneStartsAFrameAndBackgroundWaitsForQuiet) {
    // Queued first on purpose, so that starting last can only be due to its priority.
    Queue("background", 10);
    for (int index = 0; index < 6; ++index) {
        Queue("f" + std::to_string(index), 0);
    }
    // One start per frame fills the five slots in frames 1 to 5; the last three frames must add
    // nothing.
    for (int frame = 0; frame < 8; ++frame) {
        queue.Update();
    }
    EXPECT_EQ(queue.GetNumDownloading(), 5);
    ASSERT_EQ(downloader.transfers.size(), 5u);
    EXPECT_EQ(downloader.transfers[0].filename, "f0");

    // Frees one slot while four transfers are still running. The last foreground file takes it and
    // the background entry keeps waiting.
    downloader.Finish(0);
    queue.Update();
    EXPECT_EQ(downloader.transfers.back().filename, "f5") << "the background entry waits while others run";
    // Starts at 1 because transfer 0 has already been finished. Afterwards nothing is running and
    // the background entry may go.
    for (size_t index = 1; index < downloader.transfers.size(); ++index) {
        downloader.Finish(index);
    }
    queue.Update();
    EXPECT_EQ(downloader.transfers.back().filename, "background");
}

TEST_F(QueuedDownloads, PausedOrOffWifiBackgroundEntriesStayQueuedButForegroundOnesStart) {
    // The limits are compared with the two priorities used below: with a limit of 9, the
    // background entry at 10 is held back and the foreground one at 0 starts. The second limit
    // counts only off Wi-Fi, and the largest int as limit holds nothing back.
    struct Case {
        std::optional<int> minPriority;
        std::optional<int> minNonWifiPriority;
        engine::NetworkReachability network;
        bool backgroundStarts;
    };
    const Case cases[] = {
        {9, std::nullopt, engine::NetworkReachability::ReachableViaLocalAreaNetwork, false},
        {std::nullopt, 9, engine::NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {std::nullopt, 9, engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
        {std::numeric_limits<int>::max(), std::nullopt, engine::NetworkReachability::ReachableViaCarrierDataNetwork,
         true},
    };
    for (const Case& each : cases) {
        // A fresh pair for each case, so entries and limits do not carry over.
        HeldDownloader held;
        QueuedFileDownloader paused(held);
        paused.SetMinPriority(each.minPriority);
        paused.SetMinNonWifiPriority(each.minNonWifiPriority);
        engine::Network::OverrideReachability(each.network);
        paused.QueueFileDownload("u", "background", 10, nullptr, nullptr, false);
        // The background entry gets this Update to itself, so if it stays put the cause is a limit
        // and not a more urgent entry.
        paused.Update();
        EXPECT_EQ(held.transfers.size(), each.backgroundStarts ? 1u : 0u);
        paused.QueueFileDownload("u2", "foreground", 0, nullptr, nullptr, false);
        paused.Update();
        EXPECT_EQ(held.transfers.back().filename, "foreground");
    }
}

TEST_F(QueuedDownloads, AFailurePausesNewStartsWithAGrowingBackOff) {
    // A set time lets the test step over the waits exactly instead of sleeping.
    engine::DeviceClock::Set(DateTime::UnixEpoch() + TimeSpan::FromDays(20000));
    Queue("a", 0);
    Queue("b", 0);
    queue.Update();
    downloader.Finish(0, Error("DownloadFailed", "gone"));
    EXPECT_TRUE(queue.WaitingForRetry());
    // The wait covers the whole queue: b has not been tried yet, but it does not start either.
    queue.Update();
    EXPECT_EQ(downloader.transfers.size(), 1u);

    // Just over the first wait of one second.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(1.1));
    queue.Update();
    ASSERT_EQ(downloader.transfers.size(), 2u) << "the failed entry is tried again";
    EXPECT_EQ(downloader.transfers[1].filename, "a");
    downloader.Finish(1, Error("DownloadFailed", "gone"));
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(2));
    queue.Update();
    EXPECT_EQ(downloader.transfers.size(), 2u) << "the second failure waits 3 seconds";
    // Now 3.1 seconds after the second failure, so the wait of 3 seconds is over and a third
    // transfer starts.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(1.1));
    queue.Update();
    EXPECT_EQ(downloader.transfers.size(), 3u);
}

TEST_F(QueuedDownloads, ABoundedEntryTellsItsRequestersOfItsLastFailureUnlessAnotherWaitsWithoutABound) {
    engine::DeviceClock::Set(DateTime::UnixEpoch() + TimeSpan::FromDays(20000));
    std::vector<std::string> finished;
    // The final argument, 2, is the number of failed attempts after which the requesters are told
    // and the entry is dropped.
    const auto queueBounded = [&](const std::string& name) {
        queue.QueueFileDownload(
            "http://host/" + name, name, 0,
            [&finished, name](const MaybeError& error) {
                finished.push_back(error ? name + ":" + error->ErrorCode() : name);
            },
            nullptr, false, 2);
    };
    const auto failNext = [&] {
        // Six seconds is longer than the waits of one and three seconds, so Update can start a new
        // attempt. If it started none, the line that finishes the last transfer would end an old
        // one a second time.
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(6));
        queue.Update();
        downloader.Finish(downloader.transfers.size() - 1, Error("DownloadFailed", "refused"));
    };
    queueBounded("a");
    failNext();
    EXPECT_TRUE(finished.empty()) << "the first failure is tried again";
    failNext();
    EXPECT_EQ(finished, std::vector<std::string>{"a:DownloadFailed"});
    EXPECT_FALSE(queue.HasQueue());

    queueBounded("b");
    // Joins the entry for b without a bound, which lifts the limit of 2 for the whole entry.
    Queue("b", 0);
    failNext();
    failNext();
    failNext();
    // The one note is still the one from a. After three failures neither requester of b has been
    // told.
    EXPECT_EQ(finished.size(), 1u) << "a requester without a bound keeps the entry trying";
    EXPECT_TRUE(queue.IsInQueue("b"));
}

TEST_F(QueuedDownloads, AFullDiskEndsEveryQueuedDownloadAndALaterFinishTellsNobody) {
    std::vector<std::string> finished;
    Queue("a", 0, &finished);
    Queue("b", 0, &finished);
    Queue("c", 0, &finished);
    // Two frames start a and b, while c is still waiting. The full disk reported for a must end
    // all three: the failed one, the running one and the queued one.
    queue.Update();
    queue.Update();
    downloader.Finish(0, Error(QueuedFileDownloader::kDiskFull, "full"));
    EXPECT_EQ(finished, (std::vector<std::string>{"a:DiskFull", "b:DiskFull", "c:DiskFull"}));
    EXPECT_FALSE(queue.HasQueue());

    // The transfer for b is still open in the downloader and ends late. Its requester has already
    // been told of the full disk and must not hear a second result.
    downloader.Finish(1);
    EXPECT_EQ(finished.size(), 3u);
}

TEST_F(QueuedDownloads, AFileThatExistsCompletesWithoutATransfer) {
    TempFolder folder;
    const std::string path = (folder.Path() / "present.bin").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // queue looks for it.
    std::ofstream(path) << "x";
    bool done = false;
    // The last argument, true here and false in the other tests, lets a file already on disk count
    // as done. The requester is told of success during Update.
    queue.QueueFileDownload("u", path, 0, [&](const MaybeError& error) { done = !error; }, nullptr, true);
    queue.Update();
    EXPECT_TRUE(done);
    EXPECT_TRUE(downloader.transfers.empty());
}

}  // namespace
}  // namespace grix
