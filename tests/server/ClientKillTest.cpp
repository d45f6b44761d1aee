#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "core/files/PathHelper.h"
#include "engine/device/DeviceClock.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/login/UserData.h"
#include "server/ForkedServer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

using namespace servertest;

constexpr char kAboutToQueue = '?';
constexpr char kQueued = '!';
constexpr char kDrained = '.';

GameEvent Gift(const std::string& eventId) {
    return Cheat(eventId, "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":1})");
}

void Say(int out, char what, const std::string& eventId) {
    const std::string line = what + eventId + "\n";
    [[maybe_unused]] const ssize_t written = write(out, line.data(), line.size());
}

/// The client, as a player runs it: it logs in with what its data folder holds, and then hands the SDK one gift event
/// after the other, saying before and after each which it hands over, until it is killed. With `drain` it queues
/// nothing and ends once its queue is empty.
[[noreturn]] void RunClient(const std::string& url, int out, bool drain) {
    TestSdkClient client(url);
    const auto step = [&](const std::function<bool()>& condition) {
        return TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return condition();
        });
    };
    if (!step([&] { return client.Api().IsConnected(); })) {
        _exit(2);
    }
    if (drain) {
        const bool drained = step([&] { return client.Api().GetGameEventQueueSize() == 0; });
        Say(out, kDrained, "");
        _exit(drained ? 0 : 3);
    }
    for (int index = 0;; ++index) {
        const std::string eventId = fmt::format("gift-{}-{}", getpid(), index);
        Say(out, kAboutToQueue, eventId);
        client.Api().SendGameEvent(Gift(eventId), true);
        Say(out, kQueued, eventId);
        client.Api().Update();
        TestSdkClient::StepSeconds(TestSdkClient::kFrameSeconds);
    }
}

struct Heard {
    std::set<std::string> handed;
    std::set<std::string> queued;
    bool drained = false;
};

/// Reads what the client said, up to its end.
void Listen(int in, Heard& heard) {
    std::string text;
    char buffer[4096];
    for (ssize_t got = 0; (got = read(in, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
    }
    for (size_t start = 0, end = 0; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.empty()) {
            continue;
        }
        const std::string eventId = line.substr(1);
        if (line[0] == kAboutToQueue) {
            heard.handed.insert(eventId);
        } else if (line[0] == kQueued) {
            heard.queued.insert(eventId);
        } else if (line[0] == kDrained) {
            heard.drained = true;
        }
    }
}

/// Runs one client process on the test's data folder; killed after `lifetime`, or left to end by itself.
void RunClientProcess(const ForkedServer& server, std::optional<std::chrono::microseconds> lifetime, bool drain,
                      Heard& heard) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        RunClient(server.Url(), ends[1], drain);
    }
    close(ends[1]);
    if (lifetime) {
        std::this_thread::sleep_for(*lifetime);
        kill(child, SIGKILL);
    }
    Listen(ends[0], heard);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!lifetime) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

int Gold(RawClient& raw, const Login& login) {
    const PlayerStateDto player = raw.State(login);
    for (const ItemAmountDto& item : player.hero->inventory->items) {
        if (item.itemId == "currency_gold") {
            return item.amount;
        }
    }
    return 0;
}

TEST(ClientKillTest, AKilledClientLosesNoQueuedEventAndHasNoneAppliedTwice) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TempFolder serverFolder;
    ForkedServer server(serverFolder);
    ASSERT_GT(server.port, 0);

    // Killed at any moment: while it logs in, saves its queue, sends a batch or reads the answer.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> moment(20'000, 700'000);
    Heard heard;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        RunClientProcess(server, std::chrono::microseconds(moment(random)), false, heard);
    }
    RunClientProcess(server, std::nullopt, true, heard);
    ASSERT_TRUE(heard.drained);
    ASSERT_GT(heard.queued.size(), 10u) << "the clients lived long enough to queue events";
    // Writes cut short leave temporary files, which the next start removes.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PathHelper::GetPersistentDataPath())) {
        leftovers += entry.path().extension() == ".tmp";
    }
    EXPECT_EQ(leftovers, 0);

    // The client's user, from its data folder, as the server knows it.
    EnvironmentData environment("test", "");
    ClientSaveData saveData(environment);
    const UserData& user = saveData.GetUserData();
    RawClient raw(server.port);
    const EventResultDto connected = raw.Connect(user.userId, user.clientSecret);
    ASSERT_EQ(connected.eventResultType, "SUCCESS");
    const Login login{user.userId, FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId};

    // Each event counts one gold. What the SDK took was applied, and nothing more than was handed to it.
    const int gold = Gold(raw, login);
    EXPECT_GE(gold, static_cast<int>(heard.queued.size()));
    EXPECT_LE(gold, static_cast<int>(heard.handed.size()));
    // Had any queued event been lost, sending it now would apply it.
    std::vector<GameEvent> queued;
    for (const std::string& eventId : heard.queued) {
        queued.push_back(Gift(eventId));
    }
    // In batches of the size that the server takes.
    for (size_t start = 0; start < queued.size(); start += LocalServer::kLargestBatch) {
        const std::vector<GameEvent> batch(
            queued.begin() + static_cast<std::ptrdiff_t>(start),
            queued.begin() + static_cast<std::ptrdiff_t>(std::min(start + LocalServer::kLargestBatch, queued.size())));
        ASSERT_EQ(Results(raw.Batch(login, batch)).size(), batch.size());
    }
    EXPECT_EQ(Gold(raw, login), gold) << "every queued event had been applied, once";
}

}  // namespace
}  // namespace grix
