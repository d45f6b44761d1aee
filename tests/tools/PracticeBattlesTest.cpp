#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "core/math/GlobalRandom.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/SlowNewcomer.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterConfig.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

/// Turns in a row that may begin before an enemy board without a foe while the enemy has health left.
constexpr int kLongestEmptyBoard = 2;

/// The practice battles that the map's lessons start, played by the simulator's easiest bot and by a slower newcomer.
class PracticeBattles : public HeadlessPackageTest {
protected:
    static std::vector<LevelTestResult> Play(const std::string& locationId, bool slowNewcomer) {
        SeedGenerator::Initialize(83);
        GlobalRandom::Initialize(83);
        GameTesterConfig config;
        ReadJson(fmt::format(R"({{"locationIds": ["{}"], "encounterIndex": 0, "numRuns": 10,
                                  "aiDifficulty": "Dumb", "enemyAiDifficulty": "Dumb", "timeoutMs": 60000,
                                  "playerTeam": {{"autoTeam": true, "autoTeamPowerFromEncounter": true}}}})",
                             locationId),
                 config);
        GameTester tester(config);
        if (slowNewcomer) {
            tester.playerBot = [](Board& board, GameLogic& logic) -> std::unique_ptr<Bot> {
                return std::make_unique<SlowNewcomer>(board, logic);
            };
        }
        tester.Go();
        return tester.GetResults();
    }
};

TEST_F(PracticeBattles, TheSunburstsPracticeKeepsItsEnemyComingUntilItIsWon) {
    for (const bool slowNewcomer : {false, true}) {
        SCOPED_TRACE(slowNewcomer ? "slow newcomer" : "easiest bot");
        const std::vector<LevelTestResult> results = Play("location_sunburst_tutorial", slowNewcomer);
        ASSERT_FALSE(results.empty());
        for (const LevelTestResult& result : results) {
            EXPECT_FALSE(result.crash);
            EXPECT_FALSE(result.timedOut);
            ASSERT_NE(result.gameResult, nullptr) << "a battle that did not end";
            EXPECT_TRUE(result.gameResult->IsVictory()) << "a practice is won";
            EXPECT_LE(result.longestEmptyBoardRun, kLongestEmptyBoard) << "the enemy keeps coming while it has health";
        }
    }
}

}  // namespace
}  // namespace grix
