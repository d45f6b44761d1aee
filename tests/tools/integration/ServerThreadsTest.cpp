// The local back end as a program, as many of them run on one machine: the threads that it holds idle and under a
// crowd of long polls, and a start that the system gives no thread.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GRIX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GRIX_SANITIZED 1
#endif
#endif

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "server/LocalServer.h"
#include "server/ServerTestClient.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "tools/integration/ServerProcess.h"

namespace grix {
namespace {

using namespace servertest;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// What an idle back end may hold: some thirty of them run on one machine at once for the tests and the walks.
constexpr int kMostIdleThreads = 64;

/// Soon enough for a client that waits for its answer, while other tests run beside this one.
constexpr auto kPromptly = 5s;

int ThreadsOf(pid_t pid) {
    const std::filesystem::path tasks = fmt::format("/proc/{}/task", pid);
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(tasks), {}));
}

ServerProcess Start(const TempFolder& folder) {
    return ServerProcess(ProjectFolders::Build() / "bin" / "grix-server",
                         {"--port", "0", "--data-dir", folder.Path().string(), "--poll-seconds", "10"});
}

int PortOf(const ServerProcess& server) {
    return std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
}

TEST(ServerThreads, AnIdleBackEndHoldsAFewThreadsAllMadeBeforeItToldItsAddress) {
    TempFolder folder;
    ServerProcess server = Start(folder);
    // Counted as soon as the address is out: what it needs to serve is there already.
    const int atItsAddress = ThreadsOf(server.Pid());
    EXPECT_LE(atItsAddress, kMostIdleThreads);

    RawClient raw(PortOf(server));
    const Login login = raw.Register("secret");
    EXPECT_TRUE(raw.State(login).hero.has_value());
    EXPECT_LE(ThreadsOf(server.Pid()), kMostIdleThreads);
}

TEST(ServerThreads, ABackEndThatTheSystemGivesNoThreadTellsNoAddressAndSaysWhy) {
#ifdef GRIX_SANITIZED
    GTEST_SKIP() << "a sanitizer's runtime sets its threads' stacks up itself";
#endif
    TempFolder folder;
    // A thread's stack is as large as the limit of the stack: one larger than the machine's memory is refused, as
    // every thread is once the machine has none to give.
    rlimit stack{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
    const rlimit huge{.rlim_cur = rlim_t{1} << 40, .rlim_max = stack.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_STACK, &huge), 0);
    const std::filesystem::path told = folder.Path() / "told.log";
    try {
        ServerProcess server(ProjectFolders::Build() / "bin" / "grix-server",
                             {"--port", "0", "--data-dir", folder.Path().string()}, told);
        ADD_FAILURE() << "it told its address " << server.Url();
    } catch (const std::runtime_error& failed) {
        EXPECT_THAT(failed.what(), testing::HasSubstr("printed no address"));
    }
    setrlimit(RLIMIT_STACK, &stack);
    EXPECT_THAT(folder.Read("told.log"), testing::HasSubstr("The system gives no thread for"));
}

TEST(ServerThreads, ACrowdOfLongPollsHeldAtOnceLeavesAGameEventAnsweredPromptly) {
    TempFolder folder;
    ServerProcess server = Start(folder);
    const int port = PortOf(server);
    RawClient raw(port);

    constexpr int kPlayers = 60;
    std::vector<Login> players;
    for (int index = 0; index < kPlayers; ++index) {
        players.push_back(raw.Register(fmt::format("secret {}", index)));
    }
    // As many polls as a session may hold, for each player: far more than the back end holds threads while idle.
    const int polls = kPlayers * LocalServer::kOpenPollsPerSession;
    std::atomic<int> answered = 0;
    std::atomic<int> refused = 0;
    std::vector<std::thread> polling;
    for (const Login& player : players) {
        for (int index = 0; index < LocalServer::kOpenPollsPerSession; ++index) {
            polling.emplace_back([&, player] {
                httplib::Client client("127.0.0.1", port);
                client.set_read_timeout(60s);
                const auto poll =
                    client.Post(fmt::format("/lp/userId/{}/sessionId/{}", player.userId, player.sessionId), "{}",
                                "application/json");
                (poll && poll->status == 200 ? answered : refused)++;
            });
        }
    }
    // Each poll held has a thread of its own, made as it came.
    for (const auto giveUp = Clock::now() + 15s; ThreadsOf(server.Pid()) < polls && Clock::now() < giveUp;) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GE(ThreadsOf(server.Pid()), polls);

    const auto asked = Clock::now();
    const auto batch = raw.Batch(players.front(), {FtueStep("among-the-polls", "intro")});
    EXPECT_LT(Clock::now() - asked, kPromptly);
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->status, 200);
    EXPECT_EQ(Results(batch).at(0).eventResultType, "SUCCESS");
    EXPECT_EQ(answered + refused, 0) << "the polls are still held";

    for (std::thread& thread : polling) {
        thread.join();
    }
    EXPECT_EQ(answered, polls);
    EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace grix
