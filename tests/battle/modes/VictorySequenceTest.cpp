/*
 * Checks the stretch between a won fight and the end of the game, with and without a boss outro.
 * WinByAColumn plays one winning turn and stops as the victory sequence begins; the tests tick on
 * from there and read what OutroLog has noted.
 */
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

struct OutroLog : Tracked {
    explicit OutroLog(GameEvents& events) {
        events.onBaselineDestroyed.Subscribe(this, [this](Board& board) { destroyedBaseline = board.side; });
        events.onGameEnd.Subscribe(this, [this] { ++ended; });
    }

    std::optional<Side> destroyedBaseline;
    int ended = 0;
};

class VictorySequenceTest : public testing::Test {
protected:
    /// A battle in which the first column attack destroys the enemy's back line.
    void WinByAColumn(bool showOutro) {
        // The enemy's only unit stands in column 2, so the red attack from column 0 meets nobody
        // and reaches the back line.
        Level& level = battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"..y"}}});
        config = battle.MakeConfig(level, 7, TinyBattle::kColumnStrength);
        config->showBossOutro = showOutro;
        logic = battle.MakeLogic();
        // Listens before the level starts, so that neither a fallen back line nor an end is
        // missed.
        log = std::make_unique<OutroLog>(logic->gameEvents);
        GameCommander commander(*logic, nullptr);
        logic->StartLevel(config, nullptr);

        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        ASSERT_TRUE(commander.Select(Required(logic->GetBoard(Side::Player).GetUnit({2, 0})).id, Side::Player));
        commander.DropUnit({0, 2}, Side::Player);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        commander.EndTurn(Side::Player);
        ASSERT_TRUE(TickUntil(*logic, [&] { return logic->GetState() == GameState::State::VictorySequence; }));
    }

    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<OutroLog> log;
};

TEST_F(VictorySequenceTest, ThePlayersUnitsThrowThemselvesAtTheEnemyAndTheBackLineFalls) {
    WinByAColumn(false);
    const int units = static_cast<int>(logic->GetBoard(Side::Player).unitGrid.GetAllUnits().size());
    ASSERT_GT(units, 0);

    ASSERT_TRUE(TickUntil(*logic, [&] { return log->ended > 0; }));

    EXPECT_EQ(log->destroyedBaseline, Side::Enemy);
    EXPECT_EQ(logic->GetState(), GameState::State::GameEnded);
    EXPECT_FALSE(logic->ShouldInitOutro());
}

TEST_F(VictorySequenceTest, ABossOutroHoldsTheEndUntilItIsPlayed) {
    WinByAColumn(true);

    ASSERT_TRUE(TickUntil(*logic, [&] { return logic->ShouldInitOutro(); }));
    // The condition is never true, so this runs to its limit of 120 and its result is ignored. It
    // gives the game time to end by itself, which it must not do.
    TickUntil(*logic, [] { return false; }, 120);
    EXPECT_EQ(log->ended, 0) << "the outro is played outside the battle";

    // Once the outro is over, the end has to come within a limit of 5.
    logic->EndOutro();
    ASSERT_TRUE(TickUntil(*logic, [&] { return log->ended > 0; }, 5));
}

}  // namespace
}  // namespace grix
