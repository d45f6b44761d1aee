#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <malloc.h>
#include <pthread.h>

#include "common/Command.h"
#include "core/logging/ConsoleLogAppender.h"
#include "core/logging/Logger.h"
#include "core/logging/ZTLogger.h"
#include "server/BugReports.h"
#include "server/LocalServer.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

/// The size from which an allocation is mapped on its own, whatever the allocator has seen freed before.
constexpr int kLargeAllocation = 1024 * 1024;

/// The back end's warnings and errors, on the standard error stream: its standard output holds only its address, the
/// one line that a starter reads. Its debug lines are dropped.
class WarningsToStandardError : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view, ZTLogType logType, std::string_view category,
             std::string_view topic) override {
        if (logType == ZTLogType::Log) {
            return;
        }
        const std::string line = EngineLogAppender::Format(message, category, topic) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
};

class ServeCommand : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--port", port, "The loopback port to listen on; 0 takes a free one")
            ->check(CLI::Range(0, 65535))
            ->capture_default_str();
        line.add_option("--poll-seconds", pollSeconds, "How long a long poll with nothing to say is held")
            ->check(CLI::Range(1, 39))
            ->capture_default_str();
        CLI::Option* cheats = line.add_flag("--allow-cheats", allowCheats,
                                            "Honour the cheat events of developer builds; without it every cheat is "
                                            "refused");
        line.add_option("--machine-clock-rate", machineClockRate,
                        "Run the clock that times each battle's turns this many times as fast as the machine's, for a "
                        "tool that plays its battles that much faster than a device draws them")
            ->check(CLI::Range(1, 100))
            ->needs(cheats)
            ->capture_default_str();
        line.add_flag("--samples", keepPlayers,
                      "Serve the screen samples: keep a player's record and put it back on its client's request, so "
                      "that each sample starts from one player (a back end started with --allow-cheats does too)");
        line.add_option("--delay-answer", answerDelays,
                        "Hold back the answer to a batch with a game event of this type, as TYPE=SECONDS or "
                        "TYPE=never, to test a slow network; may be given more than once")
            ->type_name("TYPE=SECONDS")
            ->check([](const std::string& value) { return ParseDelay(value) ? std::string() : "not TYPE=SECONDS"; });
        line.add_option("--refuse-event", refusals,
                        "Refuse the next COUNT game events of this type with \"not_allowed\", as TYPE=COUNT or "
                        "TYPE=always, to test what the client does with a refusal; may be given more than once")
            ->type_name("TYPE=COUNT")
            ->check([](const std::string& value) { return ParseRefusal(value) ? std::string() : "not TYPE=COUNT"; });
        line.add_option("--answer-500", failedBatches,
                        "Answer HTTP 500 to the next COUNT batches holding a game event of this type, before applying "
                        "any of them, as TYPE=COUNT or TYPE=always, as a failing back end would; may be given more "
                        "than once")
            ->type_name("TYPE=COUNT")
            ->check([](const std::string& value) { return ParseRefusal(value) ? std::string() : "not TYPE=COUNT"; });
        line.add_option("--answer-500-after", failedAfterApplying,
                        "The same, but the batch is applied first, as a back end that fails while it answers would")
            ->type_name("TYPE=COUNT")
            ->check([](const std::string& value) { return ParseRefusal(value) ? std::string() : "not TYPE=COUNT"; });
        line.add_option("--lose-answer", lostAnswers,
                        "Apply the next COUNT batches holding a game event of this type, then close the connection "
                        "before their answer, as TYPE=COUNT or TYPE=always, as a network that drops the answer would; "
                        "may be given more than once")
            ->type_name("TYPE=COUNT")
            ->check([](const std::string& value) { return ParseRefusal(value) ? std::string() : "not TYPE=COUNT"; });
        line.add_option("--bots", bots,
                        "How many bot players the back end makes at its first start, from a fixed seed (100000 for "
                        "a load test); a database that has its population keeps it")
            ->check(CLI::Range(0, 1000000))
            ->capture_default_str();
        line.add_option("--refuse-lane", refusedLanes,
                        "Refuse every claim of this score-reward lane of a live event (\"battlepass_vip\"), to test "
                        "what the client does when one lane of several fails; may be given more than once")
            ->type_name("LANE");
        line.add_flag("--bug-reports", listBugReports,
                      "Print the bug reports that the client's bug reporter filed with this back end, and exit");
    }

    int Run() override {
        // The signals are taken by this thread alone, so the server's threads never see them.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        ZTLogger::SetLogger(std::make_shared<Logger>(std::make_shared<WarningsToStandardError>(), "grix-server"));
        // A large body, which a connection's thread reads and frees, is mapped on its own and given back as it goes.
        // The allocator would otherwise keep it in that thread's arena once a first one was freed, and each of the
        // many connection threads would keep its own: the memory bound of the bodies in flight would hold for what
        // is in use and not for what the process holds.
        mallopt(M_MMAP_THRESHOLD, kLargeAllocation);

        LocalServer::Options options = LocalServer::DefaultOptions();
        if (listBugReports) {
            ServerDatabase database(options.dataFolder / LocalServer::kDatabaseFile);
            fmt::print("{}", BugReports::Describe(BugReports::List(database)));
            return 0;
        }
        options.port = port;
        options.pollLimit = std::chrono::seconds(pollSeconds);
        options.allowCheats = allowCheats;
        options.machineClockRate = machineClockRate;
        options.keepPlayers = keepPlayers;
        options.bots = bots;
        for (const std::string& value : answerDelays) {
            const auto delay = *ParseDelay(value);
            options.answerDelays[delay.first] = delay.second;
        }
        const std::pair<const std::vector<std::string>&, std::map<std::string, int>&> counted[] = {
            {refusals, options.refusals},
            {failedBatches, options.failedBatches},
            {failedAfterApplying, options.failedAfterApplying},
            {lostAnswers, options.lostAnswers},
        };
        for (const auto& [values, counts] : counted) {
            for (const std::string& value : values) {
                const auto parsed = *ParseRefusal(value);
                counts[parsed.first] = parsed.second;
            }
        }
        options.refusedScoreLanes.insert(refusedLanes.begin(), refusedLanes.end());
        LocalServer server(options);
        server.Start();
        // The one line that a starter reads.
        fmt::print("{}\n", server.Url());
        std::fflush(stdout);

        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
        return 0;
    }

private:
    /// "COMPLETE_LOCATION_3=5" or "COMPLETE_LOCATION_3=never"; none when it is neither.
    static std::optional<std::pair<std::string, std::chrono::milliseconds>> ParseDelay(const std::string& value) {
        const size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) {
            return std::nullopt;
        }
        const std::string type = value.substr(0, equals);
        const std::string seconds = value.substr(equals + 1);
        if (seconds == "never") {
            return std::pair{type, LocalServer::kNeverAnswer};
        }
        double parsed = 0;
        const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), parsed);
        if (error != std::errc() || end != seconds.data() + seconds.size() || !(parsed >= 0) || parsed > 86400) {
            return std::nullopt;
        }
        return std::pair{type, std::chrono::milliseconds(static_cast<int64_t>(parsed * 1000))};
    }

    /// "START_LOCATION_3=2" or "START_LOCATION_3=always", for every option that counts events or batches; none when it
    /// is neither.
    static std::optional<std::pair<std::string, int>> ParseRefusal(const std::string& value) {
        const size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) {
            return std::nullopt;
        }
        const std::string type = value.substr(0, equals);
        const std::string count = value.substr(equals + 1);
        if (count == "always") {
            return std::pair{type, LocalServer::kRefuseAlways};
        }
        int parsed = 0;
        const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), parsed);
        if (error != std::errc() || end != count.data() + count.size() || parsed < 1) {
            return std::nullopt;
        }
        return std::pair{type, parsed};
    }

    int port = 0;
    int pollSeconds = 25;
    bool allowCheats = false;
    int machineClockRate = 1;
    bool keepPlayers = false;
    bool listBugReports = false;
    int bots = 500;
    std::vector<std::string> answerDelays;
    std::vector<std::string> refusals;
    std::vector<std::string> failedBatches;
    std::vector<std::string> failedAfterApplying;
    std::vector<std::string> lostAnswers;
    std::vector<std::string> refusedLanes;
};

}  // namespace
}  // namespace grix

int main(int argc, char** argv) {
    grix::ServeCommand command;
    return grix::RunProgram({.name = "grix-server",
                             .description = "The local back end: serves one machine's clients on loopback. Not for "
                                            "production."},
                            command, argc, argv);
}
