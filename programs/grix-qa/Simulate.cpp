#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "HeadlessRun.h"
#include "battle/modes/GameEndData.h"
#include "common/Command.h"
#include "engine/device/AppFolders.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterComponent.h"
#include "tools/headless/GameTesterConfig.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

constexpr int kBadArguments = 2;

/// What a batch's battles, or those of one of its levels, came to.
struct BattleFigures {
    int battles = 0;
    int wins = 0;
    int64_t totalMs = 0;
    std::vector<int> turnsToWin;
    int longestEmptyBoardRun = 0;

    void Add(const LevelTestResult& result) {
        battles += 1;
        totalMs += result.timeMs;
        if (result.gameResult && result.gameResult->IsVictory()) {
            wins += 1;
            turnsToWin.push_back(result.gameResult->numberOfRoundsPlayed);
        }
        longestEmptyBoardRun = std::max(longestEmptyBoardRun, result.longestEmptyBoardRun);
    }

    /// The middle of the wins' turns, the mean of the middle two for an even count; 0 without a win.
    double MedianTurnsToWin() const {
        if (turnsToWin.empty()) {
            return 0;
        }
        std::vector<int> sorted = turnsToWin;
        std::ranges::sort(sorted);
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
    }

    std::string Summary() const {
        const double share = battles > 0 ? 100.0 * wins / battles : 0;
        return fmt::format("{} battles, {} wins ({:.1f}%), median turns to win: {:.1f}, longest empty-board run: {}",
                           battles, wins, share, MedianTurnsToWin(), longestEmptyBoardRun);
    }
};

/// One battle's line: how it ended, on which turn, and how long the enemy's board stood empty at most.
std::string BattleLine(const LevelTestResult& result) {
    if (!result.gameResult) {
        return fmt::format("unplayable in {} ms, {} turns", result.timeMs, result.endTurn);
    }
    const int turns = result.gameResult->numberOfRoundsPlayed;
    const bool won = result.gameResult->IsVictory();
    return fmt::format("{} in {} ms, {}: {}, longest empty-board run: {}", won ? "won" : "lost", result.timeMs,
                       won ? "turns to win" : "turns played", turns, result.longestEmptyBoardRun);
}

/// Runs a batch of the balancing simulator without views, as its tool scene does, and sums it up.
class Simulate : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("config", configFile, "The run's configuration")
            ->default_val(std::string(GameTesterComponent::kConfigFile))
            ->check(CLI::ExistingFile);
        // The tool scene's own spelling, with one dash, which the parser leaves to us; so are the shared options that
        // follow the sub-command's name.
        line.allow_extras();
        line.fallthrough(false);
        line.footer("  -gameConfigVariation NAME   the game-config variation to play with");
        app = &line;
    }

    int Run() override {
        const std::vector<std::string> extras = app->remaining();
        for (auto extra = extras.begin(); extra != extras.end(); ++extra) {
            const bool known = *extra == "-gameConfigVariation" || *extra == "--data-dir";
            if (!known || std::next(extra) == extras.end()) {
                fmt::print(stderr, "grix-qa: {} {}\n", *extra, known ? "needs a value" : "is not expected");
                return kBadArguments;
            }
            const std::string& option = *extra;
            const std::string& value = *++extra;
            if (option == "--data-dir") {
                std::filesystem::create_directories(value);
                engine::AppFolders::SetDataFolder(value);
            } else {
                variation = value;
            }
        }

        const HeadlessRun run("simulate");
        if (variation) {
            fmt::print("GameConfig Variation: {}\n", *variation);
        }
        HeadlessGlobals::GetHeadless(variation);
        if (!run.HasContent()) {
            return 1;
        }
        // What the content's load logs is the content check's to report.
        const int errorsBefore = run.Errors();

        GameTesterComponent component;
        BattleFigures all;
        std::map<std::string, BattleFigures> byLevel;
        std::vector<std::string> levelOrder;
        component.onBattle = [&](const GameTester& tester, const LevelTestResult& result) {
            const std::string levelId = result.level != nullptr ? result.level->data.id : std::string("no level");
            if (!byLevel.contains(levelId)) {
                levelOrder.push_back(levelId);
            }
            all.Add(result);
            byLevel[levelId].Add(result);
            fmt::print("[{}] {} {}\n", tester.BattlesPlayed(), levelId, BattleLine(result));
            std::fflush(stdout);
        };
        component.Start2(configFile);
        const GameTester* tester = component.GetGameTester();
        if (tester == nullptr) {
            fmt::print("{}", component.Text());
            fmt::print("Failed, GameTester.RunWithConfig returned null.. or worse\n");
            return 1;
        }

        const GameTesterConfig& config = tester->GetConfig();
        if (levelOrder.size() > 1) {
            for (const std::string& levelId : levelOrder) {
                fmt::print("{}: {}\n", levelId, byLevel[levelId].Summary());
            }
        }
        const int battles = tester->BattlesPlayed();
        int validated = 0;
        int validationFailures = 0;
        for (const LevelTestResult& result : tester->GetResults()) {
            validated += result.validationDone ? 1 : 0;
            const bool good = result.validationResult.validationSuccessful && result.validationResult.scoresIdentical;
            validationFailures += result.validationDone && !good ? 1 : 0;
        }
        fmt::print("{}, player bot {}; {} ms a battle; {} replays validated, {} failed; files in tools_output/\n",
                   all.Summary(), config.aiDifficulty, battles > 0 ? all.totalMs / battles : 0, validated,
                   validationFailures);
        const bool failed = battles == 0 || validationFailures > 0 || run.Errors() > errorsBefore;
        return failed ? 1 : 0;
    }

private:
    std::string configFile;
    std::optional<std::string> variation;
    CLI::App* app = nullptr;
};

const SubCommand<Simulate> simulate("simulate",
                                    "Plays a batch of bot battles of the balancing simulator without "
                                    "views and writes its result files into tools_output/");

}  // namespace
}  // namespace grix
