#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/Command.h"
#include "core/engine/Performance.h"
#include "engine/scene/LiveRoutines.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/qatools/screens/GameNavigationBot.h"
#include "progress/UserProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/services/IServiceEndpointData.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"

namespace grix {
namespace {

/// How long the counts are watched after each phase, so that what a timer ends meanwhile is not counted as kept.
constexpr float kCountSeconds = 5;
/// Each reading's frames within that watch.
constexpr float kReadingSeconds = 1;
/// What a bot logs as it ends a turn on which its search found no move.
constexpr std::string_view kNoMoveLeft = "no possible moves";
/// The cheats' game events reach the back end before the bot plays against it.
constexpr float kSendSeconds = 30;

/// Runs the navigation bot's loop of one game mode in a started game: a warm-up, a reading, the loop again and a
/// second reading; fails on a step that stalls and on growth between the two readings.
class Navigate : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("--mode", mode,
                        "The loop: caves (a treasure cave's battle), caves-menu (its screens alone), crusade, arena, "
                        "or assets (loading and unloading one bundle)")
            ->check(CLI::IsMember({"caves", "caves-menu", "crusade", "arena", "assets"}))
            ->capture_default_str();
        line.add_option("--warm-up", warmUp, "Loops before the first reading")
            ->check(CLI::Range(0, 100))
            ->capture_default_str();
        line.add_option("--iterations", iterations, "Loops between the two readings")
            ->check(CLI::Range(1, 1000))
            ->capture_default_str();
        line.add_flag("--instant-quit", instantQuit,
                      "Leave each battle at once through the pause menu instead of letting the auto-play bot win it");
        line.add_option("--stall-seconds", stallSeconds,
                        "A step that waits longer than this, in game seconds, fails the run; a battle fails "
                        "once it has gone that long without a move")
            ->check(CLI::Range(1.0f, 3600.0f))
            ->capture_default_str();
        line.add_option("--speed", speed,
                        "The arena's loop draws its frames this many times as fast as a device, on a back end of its "
                        "own whose clock of battles runs as fast (with --server, start that one with "
                        "--machine-clock-rate at this rate)")
            ->check(CLI::Range(1, 100))
            ->capture_default_str();
        line.add_option("--server", server, "The back end, as http://HOST:PORT; without it, a grix-server of its own")
            ->type_name("URL")
            ->check([](const std::string& url) {
                return SingleServerEndpointData::IsAllowedServerUrl(url)
                           ? std::string()
                           : "The back end must be reached over https, or over http on this machine";
            });
        line.add_flag("--verbose", verbose, "Print every line of the client's log, not only its errors");
    }

    int Run() override {
        QaClient client({.server = server,
                         .startGame = true,
                         .skipFirstBattles = true,
                         .machineClockRate = speed,
                         .verbose = verbose});
        if (!client.Start() || !client.WaitForTheMap()) {
            return 1;
        }
        // Every mode open, with a team that wins its battles.
        client.Progression().debugProgression->CheatAll(5, 5, false);
        QaClient::StepUntil([&client] { return client.Root().clientApi->GetGameEventQueueSize() == 0; }, kSendSeconds);
        if (!client.AnswerArrival()) {
            return 1;
        }

        // What the set-up logged is the set-up's; the loops answer for what they log.
        const int errorsBefore = client.ErrorCount();
        GameNavigationBot* bot = client.Root().GetGameNavigationBot();
        if (bot == nullptr) {
            client.Print("This client has no menus to walk\n");
            return 1;
        }
        bot->SetStallSeconds(stallSeconds);
        // As the debug overlay starts a mode's loop: in cheat mode, in which a crusade starts again at once.
        if (mode != "assets" && client.Root().settings != nullptr) {
            client.Root().settings->SetCheatMode(true);
        }

        if (!Phase(client, *bot, warmUp, "warm-up")) {
            return 1;
        }
        const ScreenTour::Counts first = Settled();
        const int firstMb = Performance::GetTotalAllocatedMb();
        client.Print("after {} warm-up loops: {}, {} MB{}\n", warmUp, first.Describe(), firstMb, Standing(client));

        if (!Phase(client, *bot, iterations, "test")) {
            return 1;
        }
        const ScreenTour::Counts last = Settled();
        client.Print("after {} more loops: {}, {} MB{}\n", iterations, last.Describe(),
                     Performance::GetTotalAllocatedMb(), Standing(client));

        // A bot whose search finds no move on its board ends its turn and says so: the duel goes on, and that line
        // is the bot's, not a fault of the loop.
        const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
        int faults = static_cast<int>(std::ranges::count_if(
            errors, [](const std::string& error) { return error.find(kNoMoveLeft) == std::string::npos; }));
        if (last.GrewFrom(first)) {
            client.Print(
                "FAULT: the {} loop left more behind: {} after the warm-up, {} at the end; the routines that "
                "live: {}\n",
                mode, first.Describe(), last.Describe(), fmt::join(engine::LiveRoutineNames(), ", "));
            ++faults;
        }
        client.Print("{}\n", faults == 0 ? "navigation passed" : "navigation FAILED");
        return faults == 0 ? 0 : 1;
    }

private:
    /// The least of each count over the watch's seconds both of frames and of real time: a routine that waits for the
    /// back end's answer, which comes at the machine's pace however fast the frames, is not counted as kept either.
    static ScreenTour::Counts Settled() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(kCountSeconds);
        ScreenTour::Counts least = ScreenTour::Counts::Settled(kCountSeconds);
        while (std::chrono::steady_clock::now() < until) {
            least.KeepLeast(ScreenTour::Counts::Settled(kReadingSeconds));
        }
        return least;
    }

    /// The arena's standing that the duels moved, in the arena's loop; empty in the others.
    std::string Standing(QaClient& client) const {
        if (mode != "arena") {
            return "";
        }
        const PvpProgressionData& pvp = client.Progression().userProgressionData.pvp;
        return fmt::format("; the arena: rating {}, score {}, league {}, tier {}", pvp.rating, pvp.score,
                           pvp.leagueIndex, pvp.GetActualTierIndex());
    }

    /// Runs the loop that many times and waits for its end; false, saying why, when a step stalls.
    bool Phase(QaClient& client, GameNavigationBot& bot, int loops, const char* name) const {
        bool done = false;
        const auto onDone = [&done] { done = true; };
        if (mode == "caves") {
            bot.TestTreasureCaves(0, loops, !instantQuit, {}, onDone);
        } else if (mode == "caves-menu") {
            bot.TestTreasureCavesMenu(0, loops, !instantQuit, {}, onDone);
        } else if (mode == "crusade") {
            bot.TestUnderworld(0, loops, !instantQuit, {}, onDone);
        } else if (mode == "arena") {
            bot.TestHeroArena(0, loops, !instantQuit, {}, onDone);
        } else {
            bot.TestAssetBundleLoading(false, loops, {}, onDone);
        }
        // The bot stops itself at a stalled step, so the wait needs no limit of its own beyond a generous one.
        const float limit = stallSeconds * 40 * static_cast<float>(loops + 1);
        const auto ended = [&done, &bot] { return done || !bot.Stall().empty(); };
        if (mode == "arena") {
            // The back end bounds a duel's turns by the time since it began the duel, on its own clock, which these
            // frames do not move: a duel played faster than a player could is refused. At a speed above 1, that
            // clock runs as much faster as the frames come.
            QaClient::StepUntilInRealTime(ended, limit, speed);
        } else {
            QaClient::StepUntil(ended, limit);
        }
        if (!bot.Stall().empty() || !done) {
            client.Print("FAULT: the {} loop's {} {}\n", mode, name,
                         bot.Stall().empty() ? std::string("did not end") : bot.Stall());
            bot.Stop();
            return false;
        }
        return true;
    }

    std::string mode = "crusade";
    int warmUp = 2;
    int iterations = 3;
    bool instantQuit = false;
    float stallSeconds = 600;
    int speed = 1;
    std::string server;
    bool verbose = false;
};

const SubCommand<Navigate> navigate("navigate",
                                    "Walks the screens of one game mode's loop by the handlers of their buttons, as "
                                    "the navigation bot of the debug overlay does: a warm-up, a reading, the loop "
                                    "again and a second reading; fails on a step that stalls, an error logged and "
                                    "growth between the readings");

}  // namespace
}  // namespace grix
