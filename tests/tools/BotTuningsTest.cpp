/*
 * Plays the same battles with three bot tunings and compares them in two ways: by the player's
 * recorded actions, which must mostly differ, and by the walls built, of which Easy must have the
 * most. The comparison rests on Play seeding the generators anew for each bot.
 */
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/flow/GameAction.h"
#include "battle/modes/GameEndData.h"
#include "battle/replay/ReplayData.h"
#include "core/math/GlobalRandom.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

// Runs at each of the three places, so 3 * 4 = 12 battles per bot.
constexpr int kRuns = 4;

/// The player's actions of a battle, in order.
std::vector<GameAction> PlayerActions(const LevelTestResult& result) {
    // A result without a replay gives an empty list, and two such lists compare as equal.
    std::vector<GameAction> actions;
    if (result.replay != nullptr) {
        for (const GameAction& action : result.replay->record) {
            if (action.side == Side::Player) {
                actions.push_back(action);
            }
        }
    }
    return actions;
}

/// The content's tunings of the move search, `Easy`, `Medium` and `Hard`, each playing the same battles: the same
/// places, line-ups and seeds, from the first world to the third.
class BotTunings : public HeadlessPackageTest {
protected:
    std::vector<LevelTestResult> Play(const std::string& bot) {
        // Without fresh seeds in each call, the second bot would start from wherever the first
        // one's battles had left the generators.
        SeedGenerator::Initialize(31);
        GlobalRandom::Initialize(31);
        // The doubled braces are literal ones to fmt. The bot's name fills both difficulties, so
        // each tuning plays against itself.
        return PlayBotRuns(fmt::format(
            R"({{"locationIds": ["world1_ms_0030", "world2_ms_0030", "world3_ms_0040"], "encounterIndex": 0,
                 "numRuns": {}, "aiDifficulty": "{}", "enemyAiDifficulty": "{}", "timeoutMs": 60000,
                 "playerTeam": {{"autoTeam": true, "autoTeamPowerFromEncounter": true}}}})",
            kRuns, bot, bot));
    }
};

TEST_F(BotTunings, PlayTheSameBattlesEachInItsOwnWayTheEasiestBuildingTheMostWalls) {
    std::map<std::string, std::vector<LevelTestResult>> played;
    std::map<std::string, double> walls;
    for (const char* bot : {"Easy", "Medium", "Hard"}) {
        played[bot] = Play(bot);
        // Equal sizes are asserted here because the loop below uses one index for two bots'
        // results.
        ASSERT_EQ(played[bot].size(), static_cast<size_t>(3 * kRuns)) << bot;
        for (const LevelTestResult& result : played[bot]) {
            ASSERT_NE(result.gameResult, nullptr) << bot;
            walls[bot] += result.gameResult->gameStats.numWalls;
        }
    }

    for (const auto& [one, other] : {std::pair{"Easy", "Medium"}, {"Easy", "Hard"}, {"Medium", "Hard"}}) {
        SCOPED_TRACE(fmt::format("{} and {}", one, other));
        int alike = 0;
        for (size_t battle = 0; battle < played[one].size(); ++battle) {
            // The same index is the same place and run for both bots. Two battles are alike only
            // when their action lists match in length, order and content.
            alike += PlayerActions(played[one][battle]) == PlayerActions(played[other][battle]) ? 1 : 0;
        }
        // Up to three of the twelve battles may match; a fourth fails the pair.
        EXPECT_LT(alike, kRuns) << "the battles that the two played move for move";
    }
    EXPECT_GT(walls["Easy"], walls["Medium"]) << "a wall is worth almost as much as an attack to the easiest";
    EXPECT_GT(walls["Easy"], walls["Hard"]);
}

}  // namespace
}  // namespace grix
