// The local back end as a program, tried with what a hostile client on the same machine could send.

#if defined(__SANITIZE_ADDRESS__)
#define GRIX_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRIX_ADDRESS_SANITIZED 1
#endif
#endif

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <zlib.h>

#include "server/GameEventHandlers.h"
#include "server/ServerTestClient.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "tools/integration/ServerProcess.h"

namespace grix {
namespace {

using namespace servertest;
using namespace std::chrono_literals;

/// Soon enough for a client that waits for its answer, while other tests run beside this one.
constexpr auto kPromptly = 5s;

/// What the address sanitizer holds back of freed memory, by default, before it gives it back (the back end is built
/// as the tests are).
#ifdef GRIX_ADDRESS_SANITIZED
constexpr int64_t kQuarantine = int64_t{256} * 1024 * 1024;
#else
constexpr int64_t kQuarantine = 0;
#endif

/// gzip of `size` zero bytes, made a piece at a time: a small body that unpacks to a huge one.
std::string GzipBomb(size_t size) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1024 * 1024, '\0');
    std::string packed;
    std::array<char, 64 * 1024> buffer;
    for (size_t fed = 0; fed < size;) {
        const size_t piece = std::min(zeros.size(), size - fed);
        fed += piece;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(piece);
        const int flush = fed == size ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = buffer.size();
            deflate(&stream, flush);
            packed.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

/// The error code of a failing answer's body.
std::string CodeOf(const httplib::Result& answer) {
    return answer ? FromJson<ErrorResponse>(answer->body).errorCode : "no answer";
}

int Held(const HeroPlayerStateDto& hero, const std::string& itemId) {
    for (const ItemAmountDto& item : hero.inventory->items) {
        if (item.itemId == itemId) {
            return item.amount;
        }
    }
    return 0;
}

std::string PlayerEventBody(const std::string& type, const std::string& data) {
    return fmt::format(R"({{"playerEvent":{{"playerEventType":"{}","playerEventData":{}}}}})", type, data);
}

class HostileServerTest : public testing::Test {
protected:
    // The HTTP library writes to its sockets without asking to be spared SIGPIPE: a request that the server answers
    // and hangs up on before the whole body is sent would otherwise end the test program instead of failing the write.
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    /// The highest memory that the program has used so far, in bytes.
    int64_t PeakMemory() const {
        std::ifstream status(fmt::format("/proc/{}/status", server.Pid()));
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) {
                return std::stoll(line.substr(6)) * 1024;
            }
        }
        return 0;
    }

    /// How long an app start of another client takes to be answered.
    std::chrono::steady_clock::duration AppStartTime() {
        httplib::Client other("127.0.0.1", port);
        other.set_read_timeout(60s);
        const auto started = std::chrono::steady_clock::now();
        const auto answer = other.Post("/player2/", PlayerEventBody("APP_START", "{}"), "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        return std::chrono::steady_clock::now() - started;
    }

    httplib::Headers Packed() const { return {{"Content-Encoding", "gzip"}}; }

    TempFolder folder;
    // Started as the player starts it, without the setting that allows cheats.
    ServerProcess server{ProjectFolders::Build() / "bin" / "grix-server",
                         {"--port", "0", "--data-dir", folder.Path().string(), "--poll-seconds", "5"}};
    int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
    RawClient raw{port};
    Login player = raw.Register("secret");
};

TEST_F(HostileServerTest, GzipBombsAreRefusedWithoutSwellingTheServer) {
    const std::string bomb = GzipBomb(size_t{1} << 30);
    ASSERT_LT(bomb.size(), 2u * 1024 * 1024);
    const int64_t before = PeakMemory();
    const std::string session = fmt::format("userId/{}/sessionId/{}", player.userId, player.sessionId);
    for (const std::string& path : {"/storeClientLog/userId/" + player.userId, "/tracking/userId/" + player.userId,
                                    "/game3/" + session, "/lp/" + session, std::string("/player2/")}) {
        // With the header that asks the HTTP layer to unpack, and without it, as the handlers see gzip by its start.
        for (const bool header : {true, false}) {
            const auto answer = raw.client.Post(path, header ? Packed() : httplib::Headers{}, bomb, "text/plain");
            ASSERT_TRUE(answer) << path;
            EXPECT_EQ(answer->status, 413) << path;
            EXPECT_EQ(CodeOf(answer), LocalServer::kTooLarge) << path;
        }
    }
    // The gigabyte unpacked would show; the limit of a plain body, a few times over while it is copied (and held back
    // by a sanitizer's quarantine), must not.
    EXPECT_LT(PeakMemory() - before, int64_t{900} * 1024 * 1024);
    EXPECT_LT(AppStartTime(), kPromptly);
}

TEST_F(HostileServerTest, ManyGzipBombsAtOnceAreBoundTogetherAndNoOtherClientWaits) {
    constexpr int kBombs = 64;
    const std::string bomb = GzipBomb(size_t{1} << 30);
    const int64_t before = PeakMemory();
    const std::string path = fmt::format("/game3/userId/{}/sessionId/{}", player.userId, player.sessionId);
    std::atomic<int> turnedAway = 0;
    std::atomic<int> tooLarge = 0;
    std::vector<std::thread> bombs;
    for (int index = 0; index < kBombs; ++index) {
        bombs.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(60s);
            const auto answer = client.Post(path, Packed(), bomb, "application/json");
            tooLarge += answer && answer->status == 413 && CodeOf(answer) == LocalServer::kTooLarge;
            turnedAway += answer && answer->status == 503 && CodeOf(answer) == LocalServer::kBusy;
            // One turned away before its body is read may find the connection closed while it still sends it.
            turnedAway +=
                !answer && (answer.error() == httplib::Error::Write || answer.error() == httplib::Error::Read);
        });
    }
    EXPECT_LT(AppStartTime(), kPromptly);
    for (std::thread& thread : bombs) {
        thread.join();
    }
    EXPECT_EQ(tooLarge + turnedAway, kBombs);
    // Each bomb alone may unpack up to the limit of a body; together they stay within the memory for all bodies
    // (and what the sanitizer's quarantine holds back of it), where 32 of them took gigabytes, and 64 over a gigabyte
    // while the room that strings grow to went uncounted.
    EXPECT_LT(PeakMemory() - before, int64_t{LocalServer::kBodiesInFlight} * 11 / 4 + kQuarantine);
    // Their memory is given back: a bomb now is refused for its own size, not for the others'.
    const auto after = raw.client.Post(path, Packed(), bomb, "application/json");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 413);
}

TEST_F(HostileServerTest, FloodsOfLongPollsAndEventsHoldNoOtherClientUp) {
    std::atomic<int> refused = 0;
    std::atomic<int> ended = 0;
    std::vector<std::thread> polls;
    for (int index = 0; index < 40; ++index) {
        std::this_thread::sleep_for(5ms);
        polls.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30s);
            const auto poll = client.Post(fmt::format("/lp/userId/{}/sessionId/{}", player.userId, player.sessionId),
                                          "{}", "application/json");
            refused += poll && poll->status == 429 && CodeOf(poll) == LocalServer::kTooManyPolls;
            ++ended;
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (refused < 40 - LocalServer::kOpenPollsPerSession && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(refused, 40 - LocalServer::kOpenPollsPerSession);
    EXPECT_LT(AppStartTime(), kPromptly);

    std::vector<GameEvent> flood;
    for (int index = 0; index < 20000; ++index) {
        flood.push_back(FtueStep(fmt::format("flood-{}", index), "intro"));
    }
    // Parsing twenty thousand events takes a sanitizer's build on a loaded machine longer than the client's usual
    // wait; what counts here is the refusal and that no other client waits for it.
    raw.client.set_read_timeout(60s);
    std::thread flooding([&] {
        const auto answer = raw.Batch(player, flood);
        EXPECT_TRUE(answer && answer->status == 413);
        EXPECT_EQ(CodeOf(answer), LocalServer::kTooManyEvents);
    });
    EXPECT_LT(AppStartTime(), kPromptly);
    flooding.join();
    EXPECT_TRUE(raw.State(player).hero->ftue->completedSteps.empty());

    for (std::thread& poll : polls) {
        poll.join();
    }
    EXPECT_EQ(ended, 40);
}

TEST_F(HostileServerTest, CheatsAreRefusedUnlessTheServerWasStartedToAllowThem) {
    const int gold = Held(*raw.State(player).hero, "currency_gold");
    const auto answer =
        raw.Batch(player, {Cheat("rich", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":100000})"),
                           Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":50})")});
    ASSERT_TRUE(answer);
    for (const EventResultDto& result : Results(answer)) {
        EXPECT_EQ(Outcome(result), GameEventHandlers::kNotAllowed) << result.eventId;
    }
    const HeroPlayerStateDto hero = *raw.State(player).hero;
    EXPECT_EQ(Held(hero, "currency_gold"), gold);
    EXPECT_EQ(hero.level, 1);
}

TEST_F(HostileServerTest, OversizedAndMalformedBodiesAreAnsweredWithTheirOwnCodes) {
    const std::string session = fmt::format("userId/{}/sessionId/{}", player.userId, player.sessionId);
    const auto oversized = raw.client.Post("/game3/" + session, std::string(65 * 1024 * 1024, '{'), "application/json");
    ASSERT_TRUE(oversized);
    EXPECT_EQ(oversized->status, 413);
    EXPECT_EQ(CodeOf(oversized), LocalServer::kTooLarge);

    // A body without a length would be read without a limit.
    const auto chunked = raw.client.Post(
        "/game3/" + session,
        [](size_t, httplib::DataSink& sink) {
            sink.write("{}", 2);
            sink.done();
            return true;
        },
        "application/json");
    // It is answered before its body is sent, and the server hangs up: the body's write may find the connection gone,
    // and the answer with it. Either way nothing of it is read.
    if (chunked) {
        EXPECT_EQ(chunked->status, 411);
    } else {
        EXPECT_TRUE(chunked.error() == httplib::Error::Write || chunked.error() == httplib::Error::Read)
            << httplib::to_string(chunked.error());
    }

    for (const std::string& path :
         {"/game3/" + session, "/lp/" + session, std::string("/player2/"), "/tracking/userId/" + player.userId}) {
        for (const std::string& body : {std::string("{{{"), std::string("\x1F\x8B not gzip at all"),
                                        std::string("[1,2,"), std::string("\"text\"")}) {
            const auto answer = raw.client.Post(path, body, "application/json");
            ASSERT_TRUE(answer) << path;
            EXPECT_EQ(answer->status, 400) << path << " " << body;
            EXPECT_EQ(CodeOf(answer), GameEventHandlers::kBadRequest) << path << " " << body;
        }
    }
    EXPECT_LT(AppStartTime(), kPromptly);
}

TEST_F(HostileServerTest, AnotherPlayersIdsReachNothingOfTheirs) {
    const Login other = raw.Register("other secret");
    raw.Batch(other, {FtueStep("theirs", "intro")});

    // The first player's session with the other's id, and the other way round.
    const Login mixed{other.userId, player.sessionId};
    const auto batch = raw.Batch(mixed, {FtueStep("mine", "second")});
    EXPECT_EQ(CodeOf(batch), ErrorCodes::invalid_session);
    const auto poll = raw.client.Post(fmt::format("/lp/userId/{}/sessionId/{}", other.userId, player.sessionId), "{}",
                                      "application/json");
    EXPECT_EQ(CodeOf(poll), ErrorCodes::invalid_session);
    const auto state = raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", other.userId, player.sessionId),
                                       "GET_PLAYER_2", "{}");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->body.find("\"player\""), std::string::npos);
    // Nor does the first player's secret open the other's account.
    const EventResultDto connect = raw.Connect(other.userId, "secret");
    EXPECT_EQ(Outcome(connect), "invalid_secret");

    const auto theirs = raw.State(other).hero->ftue->completedSteps;
    EXPECT_EQ(theirs, std::vector<std::string>{"intro"});
    EXPECT_TRUE(raw.State(player).hero->ftue->completedSteps.empty());
}

TEST(HostileServerProgramTest, ADamagedDatabaseOrASecondServerIsToldOnTheErrorStream) {
    TempFolder folder;
    folder.Write("persistent/grix-server.sqlite", "");
    const auto program = ProjectFolders::Build() / "bin" / "grix-server";
    const std::vector<std::string> arguments = {"--port", "0", "--data-dir", folder.Path().string()};
    const ServerProcess server(program, arguments, folder.Path() / "first.log");
    EXPECT_THAT(folder.Read("first.log"), testing::HasSubstr("was an empty file; made a new, empty database there"));

    // The second on the same database, on a port of its own, or on the first one's port, never starts.
    const std::string port = server.Url().substr(server.Url().rfind(':') + 1);
    const struct {
        std::vector<std::string> arguments;
        std::string told;
    } seconds[] = {
        {arguments, "Another back end already serves the data folder"},
        {{"--port", port, "--data-dir", (folder.Path() / "other").string()}, "cannot be bound"},
    };
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.told);
        EXPECT_THROW(ServerProcess(program, second.arguments, folder.Path() / "second.log"), std::runtime_error);
        EXPECT_THAT(folder.Read("second.log"), testing::HasSubstr(second.told));
    }
    RawClient raw{std::stoi(port)};
    EXPECT_TRUE(raw.State(raw.Register("secret")).hero.has_value());
}

}  // namespace
}  // namespace grix
