/*
 * Plays a list of scenarios one after another on a single tester built from the headless globals,
 * and prints how each ended. Run first makes sure of the content, then of the test location and
 * the data the tester is given, and only then turns the test flag on. A failed scenario is counted
 * and the next one still runs.
 */
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "HeadlessRun.h"
#include "common/Command.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "progression/HeadlessGlobals.h"
#include "settings/GlobalGameData.h"
#include "tools/qa/scenarios/IntegrationScenarios.h"

namespace grix {
namespace {

/// The location whose empty level the scenarios play on.
constexpr const char* kTestLocation = "location_integration_tests";

/// Marks the run as a headless tester's while it lasts.
struct TestMode {
    TestMode() { GlobalGameData::testMode = true; }
    // Sets the flag to false and does not bring back an earlier value, so two of these must not
    // overlap.
    ~TestMode() { GlobalGameData::testMode = false; }
    // Copying is ruled out because the copy's destructor would clear the flag while the first
    // object still lives.
    TestMode(const TestMode&) = delete;
    TestMode& operator=(const TestMode&) = delete;
};

/// Runs every battle-rule scenario on the package's content and prints each result.
class Scenarios : public Command {
public:
    int Run() override {
        const HeadlessRun run("scenarios");
        if (!run.HasContent()) {
            return 1;
        }
        HeadlessGlobals& root = HeadlessGlobals::GetHeadless();
        const LocationConfig* location = root.gameConfig->GetLocation(kTestLocation);
        // All three are dereferenced to build the tester below, so a null has to end the run here.
        if (location == nullptr || root.tweakValues == nullptr || root.userProgressionData == nullptr) {
            fmt::print(stderr, "the package has no test location {} to play the scenarios on\n", kTestLocation);
            return 1;
        }

        // Stands before the tester on purpose: locals are destroyed in reverse order, so the flag
        // is on while the tester is built and stays on until the tester is gone, whichever way Run
        // is left.
        const TestMode testMode;
        GameIntegrationTester tester(*location, {.gameLogicConfig = *root.gameLogicConfig(),
                                                 .tweakValues = *root.tweakValues,
                                                 .universe = *root.universe,
                                                 .gameConfig = *root.gameConfig,
                                                 .settings = *root.settings,
                                                 .userProgressionData = *root.userProgressionData});
        const std::vector<IntegrationScenario> scenarios = AllIntegrationScenarios(tester);
        int failed = 0;
        for (size_t index = 0; index < scenarios.size(); ++index) {
            const IntegrationScenario& scenario = scenarios[index];
            fmt::print("[{}/{}] {}: {}\n", index + 1, scenarios.size(), scenario.group, scenario.name);
            std::fflush(stdout);
            const GameIntegrationTestResult result = RunIntegrationScenario(tester, scenario);
            if (result.success) {
                fmt::print("  passed: {}\n", result.testName);
            } else {
                ++failed;
                fmt::print("  FAILED: {}: {}\n", result.testName, result.error);
            }
        }

        fmt::print("{} scenarios: {} passed, {} failed, {} errors logged\n", scenarios.size(),
                   scenarios.size() - static_cast<size_t>(failed), failed, run.Errors());
        // Logged errors appear in the tally but do not change the exit code; failed scenarios do.
        return failed == 0 ? 0 : 1;
    }
};

const SubCommand<Scenarios> scenarios("scenarios", "Runs every battle-rule scenario and prints each result");

}  // namespace
}  // namespace grix
