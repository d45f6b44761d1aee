/*
 * Runs one configured batch through GameTesterComponent, prints a line for each battle reported to
 * it, then the level lines and a total. The order in Run matters: the leftover arguments are read
 * first, as they set the data folder and the variation, then the globals are asked for and the
 * content checked, and then the batch starts. The exit code is 2 for a bad leftover argument and 1
 * for a batch that could not run or did not pass.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "HeadlessRun.h"
#include "common/Command.h"
#include "engine/device/AppFolders.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/BattleFigures.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterComponent.h"
#include "tools/headless/GameTesterConfig.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

constexpr int kBadArguments = 2;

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
        // With this off, an option unknown here is not offered to the parent command but stays
        // among the extras, which is how --data-dir reaches the loop in Run.
        line.fallthrough(false);
        line.footer("  -gameConfigVariation NAME   the game-config variation to play with");
        // Run needs the parser again for the extras, which exist only after parsing. Declare must
        // therefore have run before Run, and the parser must still be alive then.
        app = &line;
    }

    int Run() override {
        const std::vector<std::string> extras = app->remaining();
        // Goes through names and values in pairs. For "-gameConfigVariation A --data-dir B" the
        // first turn takes the name, steps on to A inside the body and stores it, and the loop's
        // own step then lands on --data-dir. When a variation is given twice, the last one counts.
        for (auto extra = extras.begin(); extra != extras.end(); ++extra) {
            const bool known = *extra == "-gameConfigVariation" || *extra == "--data-dir";
            if (!known || std::next(extra) == extras.end()) {
                fmt::print(stderr, "grix-qa: {} {}\n", *extra, known ? "needs a value" : "is not expected");
                return kBadArguments;
            }
            const std::string& option = *extra;
            // The check above has shown that there is a next element. The step does not disturb
            // the option, which refers to the vector's element and not to the iterator.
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
        // Called for its effect, with the result dropped: this is where the variation is handed
        // over, ahead of the question whether there is content.
        HeadlessGlobals::GetHeadless(variation);
        if (!run.HasContent()) {
            return 1;
        }
        // What the content's load logs is the content check's to report.
        const int errorsBefore = run.Errors();

        GameTesterComponent component;
        // Must be set before Start2, since the results of the batch are read as soon as that call
        // returns.
        component.onBattle = [](const GameTester& tester, const LevelTestResult& result) {
            fmt::print("{}\n", BatchFigures::BattleLine(tester.BattlesPlayed(), result));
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
        const BatchFigures& figures = tester->Figures();
        for (const std::string& line : figures.LevelLines()) {
            fmt::print("{}\n", line);
        }
        const int battles = tester->BattlesPlayed();
        int validated = 0;
        int validationFailures = 0;
        for (const LevelTestResult& result : tester->GetResults()) {
            validated += result.validationDone ? 1 : 0;
            // A validation passes only when it succeeded and the scores are identical. A result
            // that was not validated counts neither as validated nor as failed, whatever this
            // value is.
            const bool good = result.validationResult.validationSuccessful && result.validationResult.scoresIdentical;
            validationFailures += result.validationDone && !good ? 1 : 0;
        }
        fmt::print("{}; {} ms a battle; {} replays validated, {} failed; files in tools_output/\n",
                   figures.BatchLine(config.aiDifficulty), battles > 0 ? figures.All().totalMs / battles : 0, validated,
                   validationFailures);
        // Only errors beyond the earlier count matter: with 3 logged by the load, a final 3 passes
        // and a 4 fails. A batch of no battles fails too, so that an empty run does not look like
        // a success.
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
