/*
 * Checks the report made when a battle ends: the result, the health left, the time played, and
 * whether loot or a revive is offered. The fixture starts a real battle but passes the result and
 * reason in directly, so a test can report a defeat without playing one. The clock is fixed and
 * moved by hand, which makes the times exact.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "engine/device/DeviceClock.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "support/TestLog.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

class GameEndDataTest : public testing::Test {
protected:
    void SetUp() override {
        engine::DeviceClock::Set(DateTime(2026, 5, 1, 12, 0, 0, 0));
        Level& level = battle.AddLevel({.playerWaves = {{"rg"}}, .enemyWaves = {{"g.y"}}});
        config = battle.MakeConfig(level, 4);
        logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

        values.battleConfig = config;
        values.encounter = std::make_shared<Encounter>();
        values.startEncounterContext = std::make_shared<StartEncounterContext>();
        // A battle without this id is reported with a warning, which one test brings about by
        // clearing it.
        values.startEncounterContext->gameRoundId = "round-1";
        endData.gameStartClientTime = DateTime(2026, 5, 1, 12, 0, 0, 0);
        // Moved only after the start time has been noted, so the report sees a battle of exactly
        // 20 minutes.
        engine::DeviceClock::Advance(TimeSpan::FromMinutes(20));
    }

    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    GameRoundValues values;
    GameEndData endData;
};

TEST_F(GameEndDataTest, AWinReportsTheDamageAndTheCappedTimeOfPlay) {
    // Takes the enemy's health to zero and marks the battle as cheated, which the report passes
    // on.
    logic->CheatWin(true);
    endData.OnGameResultDecided(ResultType::Victory, ResultReason::HpAtZero, *logic, values, nullptr, battle.content);

    EXPECT_TRUE(endData.IsVictory());
    EXPECT_TRUE(endData.ShouldGetLoot());
    EXPECT_EQ(endData.enemyHpLeft, 0);
    EXPECT_EQ(endData.playerHpLeft, 20);
    // The enemy began with 20 health and has none left, so 20 - 0 was dealt.
    EXPECT_EQ(endData.damageDealtToEnemy, 20);
    EXPECT_EQ(endData.secondsToPlay, 1200);
    // 20 minutes are 1200 seconds in full, but this value stops at 15 * 60 = 900.
    EXPECT_EQ(endData.secondsToPlayMax15Minutes, 900);
    EXPECT_TRUE(endData.cheater);
    EXPECT_TRUE(endData.showEgp) << "the mode and the reason decide, not the result";
}

TEST_F(GameEndDataTest, AQuitIsNoLossAndOffersNoRevive) {
    // Both rows are defeats, and the reason alone decides: a quit is reported as such and offers
    // no revive, whereas running out of health is a loss that does.
    const struct {
        ResultReason reason;
        GameEndData::LevelEndReason endReason;
        bool showEgp;
    } cases[] = {
        {ResultReason::PlayerQuit, GameEndData::LevelEndReason::Quit, false},
        {ResultReason::HpAtZero, GameEndData::LevelEndReason::Loss, true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.reason));
        // A fresh report for each case, so that nothing carries over from the one before.
        GameEndData data;
        data.OnGameResultDecided(ResultType::Defeat, c.reason, *logic, values, nullptr, battle.content);
        EXPECT_EQ(data.endReason, c.endReason);
        EXPECT_FALSE(data.IsVictory());
        EXPECT_EQ(data.showEgp, c.showEgp);
    }

    // With this flag on the encounter, a defeat gives no loot.
    values.encounter->noLootOnFail = true;
    GameEndData noLoot;
    noLoot.OnGameResultDecided(ResultType::Defeat, ResultReason::HpAtZero, *logic, values, nullptr, battle.content);
    EXPECT_FALSE(noLoot.ShouldGetLoot());
}

TEST_F(GameEndDataTest, ABattleWithoutAGameRoundIsReportedWithAWarning) {
    // The report is still made without the id; the gap only shows in the log.
    values.startEncounterContext->gameRoundId.clear();
    endData.OnGameResultDecided(ResultType::Defeat, ResultReason::HpAtZero, *logic, values, nullptr, battle.content);

    EXPECT_TRUE(TestLog::Contains("GameRoundId not set when completing location."));
}

TEST(LevelPlayData, ReportsAnEncounterWithoutABattleAsEmpty) {
    const LevelPlayData report = LevelPlayData::Empty(LevelPlayData::LevelEndReason::Quit);

    EXPECT_EQ(report.levelId, "");
    // Even without a battle there is end data, so a reader need not expect null; its counts are
    // simply empty.
    ASSERT_NE(report.gameEndData, nullptr);
    EXPECT_EQ(report.gameEndData->endReason, LevelPlayData::LevelEndReason::Quit);
    EXPECT_TRUE(report.gameEndData->gameStats.enemiesKilled.empty());
}

}  // namespace
}  // namespace grix
