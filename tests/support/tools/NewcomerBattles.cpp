/*
 * Plays seeded batches of simulator battles for a chosen kind of player and reads measures from
 * the results. The player's kind decides both the difficulty written into the configuration and
 * whether a bot of its own replaces the simulator's.
 */
#include "support/tools/NewcomerBattles.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "core/math/GlobalRandom.h"
#include "support/tools/SlowNewcomer.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterConfig.h"

namespace grix {

const char* NameOf(BattlePlayer player) {
    switch (player) {
        case BattlePlayer::EasiestBot:
            return "easiest bot";
        case BattlePlayer::SlowNewcomer:
            return "slow newcomer";
        case BattlePlayer::Medium:
            return "Medium";
    }
    return "";
}

// Both generators are restarted, as a draw from either would change the figures.
void SeedBattles(int seed) {
    SeedGenerator::Initialize(seed);
    GlobalRandom::Initialize(seed);
}

BotLevelTester::PlayerBotFactory PlayerBotOf(BattlePlayer player) {
    if (player != BattlePlayer::SlowNewcomer) {
        return {};
    }
    return [](Board& board, GameLogic& logic) -> std::unique_ptr<Bot> {
        return std::make_unique<SlowNewcomer>(board, logic);
    };
}

std::vector<LevelTestResult> PlayPlace(const PlaceBattles& batch, int seed) {
    SeedBattles(seed);
    GameTesterConfig config;
    // Doubled braces are literal ones to fmt. The team goes in unquoted, so it must itself be
    // valid JSON. The slow newcomer is also written as Dumb, but the factory set below supplies
    // its bot.
    ReadJson(fmt::format(R"({{"locationIds": ["{}"], "encounterIndex": {}, "numRuns": {},
                             "aiDifficulty": "{}", "enemyAiDifficulty": "Dumb", "timeoutMs": {},
                             "playerTeam": {}}})",
                         batch.locationId, batch.encounterIndex, batch.runs,
                         batch.player == BattlePlayer::Medium ? "Medium" : "Dumb", batch.timeoutMs, batch.playerTeam),
             config);
    GameTester tester(config);
    tester.playerBot = PlayerBotOf(batch.player);
    tester.Go();
    return tester.GetResults();
}

bool EndedWhole(const LevelTestResult& result) {
    EXPECT_FALSE(result.crash);
    EXPECT_FALSE(result.timedOut);
    // A crash or timeout is recorded above without deciding the answer; only a missing result or
    // level gives false.
    if (result.gameResult == nullptr || result.level == nullptr) {
        ADD_FAILURE() << "a battle that did not end";
        return false;
    }
    return true;
}

double HealthLostShare(const GameEndData& end) {
    const int start = end.gameRoundValues.battleConfig->playerStartHp;
    // With 500 at the start and 350 left the share is 150 / 500 = 0.3. Health above the start
    // counts as 0 lost and health below zero as 1, while a start of 0 gives 0 without dividing.
    return start > 0 ? std::clamp(start - end.playerHpLeft, 0, start) / static_cast<double>(start) : 0;
}

}  // namespace grix
