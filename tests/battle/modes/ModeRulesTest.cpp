/*
 * Plays short battles under the boss arena, duel and guild boss rules and checks what each mode
 * does to the score, the enemy level, the buffs and the units. Each test hands its rules and
 * settings to Start, which runs the battle to the player's first input. From there the test ends
 * turns through the commander, or calls the developers' win, and ticks the logic to the next point
 * of interest. Results are read from the shared config, where the modes keep their state, and from
 * the boards and the game statistics.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/buffs/StatBuff.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/BossArenaGameChanger.h"
#include "battle/modes/EnemyLevelTurnScaler.h"
#include "battle/modes/GuildBossGameChanger.h"
#include "battle/modes/PvpGameChanger.h"
#include "battle/units/Unit.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "support/TestLog.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// Two columns of red and green, and a third red that completes the red column when it is moved onto it.
const TinyLevelDrawing kMatchReady = {.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}};

class ModeRulesTest : public testing::Test {
protected:
    // The configure callback runs after the mode is set and before the logic exists, so the mode's
    // settings are complete when the level starts. The duel leaves it empty, and it is then
    // skipped, since calling an empty std::function throws.
    void Start(const GameChangerDefinition& rules, GameMode mode,
               const std::function<void(BattleConfig&)>& configure = {}) {
        Level& level = battle.AddLevel(kMatchReady);
        level.gameChanger = &rules;
        config = battle.MakeConfig(level, 7);
        config->gameMode = mode;
        if (configure) {
            configure(*config);
        }
        logic = battle.MakeLogic();
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    /// Completes the red column, which kills the green enemy in front of it at the end of the turn.
    void MatchAndEndTurn() {
        // The third red starts at column 2, row 0 and is dropped at column 0, row 2, behind the
        // reds in rows 0 and 1. The tick between the drop and EndTurn lets the board settle until
        // it takes input again.
        const Unit& unit = Required(logic->GetBoard(Side::Player).GetUnit({2, 0}));
        ASSERT_TRUE(commander->Select(unit.id, Side::Player));
        commander->DropUnit({0, 2}, Side::Player);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        commander->EndTurn(Side::Player);
    }

    // Waits for the turn number and for open input together, so that a test reads its values at a
    // moment when the player can act. Turns count from 0: the first EndTurn is followed by a wait
    // for turn 1.
    bool TickUntilPlayerTurn(int turn) {
        return TickUntil(*logic,
                         [&] { return logic->GetTurn() == turn && logic->AcceptsUserInput(Side::Player, false); });
    }

    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;
};

TEST_F(ModeRulesTest, TheBossArenaScoresDamageToEnemiesAndScalesThemEachPlayerTurn) {
    BossArenaGameChangerDefinition rules;
    Start(rules, GameMode::BossArena, [](BattleConfig& battleConfig) {
        battleConfig.bossArena = std::make_shared<BossArenaBattleConfig>();
        battleConfig.bossArena->scoreMode = true;
        battleConfig.bossArena->scalePercentPerTurn = 10;
    });

    MatchAndEndTurn();
    ASSERT_TRUE(TickUntilPlayerTurn(1));

    const std::vector<ScoreInGameEvent> scores = logic->gameStats.inGameEvents.GetEvents<ScoreInGameEvent>();
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores[0].damageTarget, "green_imp");
    EXPECT_EQ(scores[0].damageSource, "dummy");
    EXPECT_FALSE(scores[0].player);
    EXPECT_EQ(config->bossArena->state.currentScore, logic->gameStats.inGameEvents.GetScore());
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 20) << "in score mode the enemy cannot be beaten";
    // The scale compounds by 10 percent on each new player turn: 1.1 at turn 1, then 1.1 × 1.1 =
    // 1.21 at turn 2, not 1.2.
    EXPECT_FLOAT_EQ(config->battleValues.enemyLevelScale, 1.1f);

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntilPlayerTurn(2));
    EXPECT_FLOAT_EQ(config->battleValues.enemyLevelScale, 1.1f * 1.1f);
}

TEST_F(ModeRulesTest, ADevelopersWinInTheArenasScoreModeAddsToTheScoreAndLoses) {
    BossArenaGameChangerDefinition rules;
    Start(rules, GameMode::BossArena, [](BattleConfig& battleConfig) {
        battleConfig.bossArena = std::make_shared<BossArenaBattleConfig>();
        battleConfig.bossArena->scoreMode = true;
    });

    // In score mode the win is turned into points, which bring the score to 666, and the player's
    // health drops to 0, so the game still ends as a loss.
    logic->CheatWin();

    EXPECT_EQ(config->bossArena->state.currentScore, 666);
    EXPECT_EQ(logic->GetBoard(Side::Player).GetHp(), 0);
    EXPECT_FALSE(logic->IsGameRunning());
}

TEST_F(ModeRulesTest, ADuelDropsASuddenDeathUnitOnBothBoardsAfterItsTurn) {
    PvpConfiguration pvp;
    pvp.suddenDeathUnit = &battle.yellow;
    pvp.suddenDeathUnitTurn = 1;
    battle.universe.pvpConfiguration = &pvp;
    PvpGameChangerDefinition rules;
    Start(rules, GameMode::Pvp);
    auto& duel = Required(dynamic_cast<PvpGameChanger*>(logic->GetGameChanger()));
    EXPECT_EQ(duel.TurnsUntilSuddenDeathUnit(), 1);

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntil(*logic, [&] { return duel.SuddenDeathStarted(); }));
    ASSERT_TRUE(TickUntilPlayerTurn(1));

    // The lower starting health of 20 scales to strength 1; the side that did not begin gets 1 more.
    const auto suddenDeathStrength = [](const Board& board) {
        for (const Unit* unit : board.unitGrid.GetAllUnits()) {
            // The enemy's wave already holds a yellow unit of this type, so the type alone would
            // not tell the dropped unit apart; the charging check does. A result of 0 means that
            // no such unit was found, which neither expectation accepts.
            if (unit->type == board.universe.pvpConfiguration->suddenDeathUnit && unit->IsChargingAttack()) {
                return unit->GetStrength();
            }
        }
        return 0;
    };
    EXPECT_EQ(suddenDeathStrength(logic->GetBoard(Side::Player)), 1);
    EXPECT_EQ(suddenDeathStrength(logic->GetBoard(Side::Enemy)), 2);
}

TEST_F(ModeRulesTest, AGuildBossRaidRaisesTheEnemyLevelOncePerPlayerTurn) {
    GuildBossGameChangerDefinition rules;
    Start(rules, GameMode::GuildBoss, [](BattleConfig& battleConfig) {
        battleConfig.guildBoss = std::make_shared<GuildBossBattleConfig>();
        battleConfig.guildBoss->encounterLevelIncreasePerTurnPercent = 50;
    });
    // The value -1 stands until the first raise, which starts from a scale of 1: 1 × 1.5 = 1.5,
    // then 1.5 × 1.5 = 2.25.
    EXPECT_FLOAT_EQ(config->battleValues.enemyLevelScale, -1) << "not on the first turn";

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntilPlayerTurn(1));
    EXPECT_FLOAT_EQ(config->battleValues.enemyLevelScale, 1.5f);

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntilPlayerTurn(2));
    EXPECT_FLOAT_EQ(config->battleValues.enemyLevelScale, 2.25f);
}

TEST_F(ModeRulesTest, AGuildBossRaidBuffsTheBossReplacesWeakSpotsAndRecomputesTheBoss) {
    battle.yellow.unitTags = UnitTags::Boss;
    battle.green.unitTags = UnitTags::Weakspot;
    StatBuffDefinition strengthCrystal;
    strengthCrystal.id = "crystal-strength";
    strengthCrystal.fixedSpellPower = 1;
    strengthCrystal.buffGroup = BuffGroup::StrengthBuff;
    StatBuffDefinition absorbCrystal;
    absorbCrystal.id = "crystal-absorb";
    absorbCrystal.fixedSpellPower = 1;
    absorbCrystal.buffGroup = BuffGroup::AbsorbBuff;
    GuildBossGameChangerDefinition rules;
    rules.crystalStrengthBuff = &strengthCrystal;
    rules.crystalAbsorbBuff = &absorbCrystal;
    Start(rules, GameMode::GuildBoss, [&](BattleConfig& battleConfig) {
        battleConfig.guildBoss = std::make_shared<GuildBossBattleConfig>();
        battleConfig.guildBoss->strengthBuffStrength = 3;
        battleConfig.guildBoss->absorbBuffStrength = 2;
        battleConfig.guildBoss->encounterLevelIncreasePerTurnPercent = 100;
        battleConfig.guildBoss->SetWeakspotReplacement(&battle.red);
    });
    Board& enemies = logic->GetBoard(Side::Enemy);
    Unit& boss = Required(enemies.GetFirstUnitWithTag(UnitTags::Boss));

    std::vector<std::string> buffs;
    for (const IBuff* buff : boss.GetBuffs()) {
        buffs.push_back(buff->id);
    }
    EXPECT_EQ(buffs, (std::vector<std::string>{"crystal-strength", "crystal-absorb"}));
    // The wave "g.y" puts a green unit, tagged as a weak spot, in column 0, so finding red there
    // shows that the unit was swapped.
    EXPECT_EQ(Required(enemies.GetUnit({0, 0})).type, &battle.red) << "the weak spot's replacement";

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntilPlayerTurn(1));
    // The strength is rebuilt from the stats at the raised level, and the buff's 3 must still come
    // on top. A recompute that set the scaled value alone would lose the buff and fall 3 short.
    EXPECT_EQ(boss.GetStrength(), EnemyLevelTurnScaler::GetScaledStats(boss, *config).strength + 3);
}

}  // namespace
}  // namespace grix
