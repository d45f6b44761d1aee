/*
 * Drives small battles in which the player only ends turns, and compares the watch's longest run
 * of turns without a foe with the number expected for each set of enemy waves. The watch is ticked
 * inside the conditions given to TickUntil, so it sees the battle whenever a condition is tested.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "support/logic/TinyBattle.h"
#include "tools/headless/EmptyBoardWatch.h"

namespace grix {
namespace {

/// The player passes every turn, so what stands on the enemy's board is only what its waves bring.
int LongestRunOverTurns(const std::vector<std::vector<std::string>>& enemyWaves, int playerTurns) {
    TinyBattle battle;
    Level& level = battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = enemyWaves});
    const std::shared_ptr<BattleConfig> config = battle.MakeConfig(level, 7, 1000);
    std::unique_ptr<GameLogic> logic = battle.MakeLogic();
    GameCommander commander(*logic, nullptr);
    logic->StartLevel(config, nullptr);

    EmptyBoardWatch watch;
    // Also true once the game is over, so that a finished battle does not keep the wait going.
    const auto tick = [&] {
        watch.Tick(*logic);
        return logic->AcceptsUserInput(Side::Player, false) || !logic->IsGameRunning();
    };
    for (int turn = 0; turn < playerTurns && logic->IsGameRunning(); ++turn) {
        EXPECT_TRUE(TickUntil(*logic, tick));
        commander.EndTurn(Side::Player);
        // Waiting for the enemy's side keeps the next round's wait from ending on the turn just
        // passed.
        EXPECT_TRUE(TickUntil(*logic, [&] {
            watch.Tick(*logic);
            return logic->GetTurnSide() == Side::Enemy || !logic->IsGameRunning();
        }));
    }
    // Runs on to the player's next turn, so that the enemy's last turn is watched too.
    EXPECT_TRUE(TickUntil(*logic, tick));
    return watch.Longest();
}

TEST(EmptyBoardWatch, CountsThePlayersTurnsInARowThatBeginWithoutAFoeOnTheEnemysBoard) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> enemyWaves;
        int longest;
    };
    // With six turns passed, a board that stays empty gives 6, while a foe entering on the fourth
    // turn ends the run at 3.
    const std::vector<Case> cases = {
        {"a foe from the start, who stays", {{"g.y"}}, 0},
        {"no foe at all", {{"..."}}, 6},
        {"a foe that enters on the fourth turn", {{"..."}, {}, {}, {}, {"g.."}}, 3},
        {"a foe that enters on the first turn", {{"..."}, {"y.."}}, 0},
    };
    for (const Case& tested : cases) {
        SCOPED_TRACE(tested.what);
        EXPECT_EQ(LongestRunOverTurns(tested.enemyWaves, 6), tested.longest);
    }
}

}  // namespace
}  // namespace grix
