/*
 * Checks how a hero challenge duel turns an opponent and a win streak into a PvP match. The
 * fixture fills one difficulty list per bout, each entry pairing a reinforcement pool with an AI
 * id, and registers those ids in the content so that they can be looked up. One test goes through
 * Init with live values, the other through InitFromReplay, which takes no opponent index or
 * streak; both then read the match that the encounter built.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/flow/BattleConfig.h"
#include "battle/replay/ReplayData.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/tuning/AiConfig.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// Easy, medium and hard bouts, each with a difficulty per win streak.
class HeroChallengeDuel : public testing::Test {
protected:
    HeroChallengeDuel() {
        for (const char* id : {"easy_0", "easy_1", "medium_0", "medium_1", "hard_0"}) {
            test.content.Add(test.content.aiConfigs, id).aiConfigId = id;
        }
        pvp.tournamentEasyBoutDifficulties = {{10, "easy_0"}, {11, "easy_1"}};
        pvp.tournamentMediumBoutDifficulties = {{20, "medium_0"}, {21, "medium_1"}};
        pvp.tournamentHardBoutDifficulties = {{30, "hard_0"}};
        universe.pvpConfiguration = &pvp;
        opponent.userId = "rival";
        opponent.displayName = "Rival";
        opponent.level = 12;
        opponent.totalEquipmentLevel = 40;
        test.Bind();
    }

    TestPlayer test;
    PvpConfiguration pvp;
    Universe universe;
    HeroChallengeOpponentData opponent;
};

TEST_F(HeroChallengeDuel, TheOpponentIndexAndWinStreakPickTheBoutsAiAndPool) {
    // The index picks the list (0 easy, 1 medium, 2 hard) and the streak picks the entry, stopping
    // at the last one. A streak of 7 on the two easy entries gives easy_1 with pool 11, and a
    // streak of 3 on the single hard entry gives hard_0 with pool 30.
    const struct {
        int opponentIndex;
        int winStreak;
        const char* ai;
        int pool;
    } cases[] = {{1, 0, "medium_0", 20}, {0, 1, "easy_1", 11}, {0, 7, "easy_1", 11}, {2, 3, "hard_0", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ai);
        HeroChallengeEncounter duel;
        duel.Init(test.player, universe, test.content, nullptr, opponent, nullptr, nullptr, {}, true, false,
                  c.opponentIndex, c.winStreak);
        ASSERT_NE(duel.match, nullptr);
        ASSERT_NE(duel.match->aiConfig, nullptr);
        EXPECT_EQ(duel.match->aiConfig->aiConfigId, c.ai);
        EXPECT_EQ(duel.match->opponentReinforcementPool, c.pool);
        EXPECT_EQ(duel.match->opponentId, "rival");
        EXPECT_EQ(duel.match->opponentLevel, 12);
        EXPECT_EQ(duel.match->opponentEquipmentLevel, 40);
        EXPECT_TRUE(duel.match->coinFlipStartingSide);
        EXPECT_FALSE(duel.match->twoMovesStartingTurn);
        ASSERT_TRUE(duel.opponentData.has_value());
        EXPECT_EQ(duel.opponentData->displayName, "Rival");
    }
}

TEST_F(HeroChallengeDuel, AReplayedDuelIsAlwaysTheFirstEasyBoutWithTheRecordedHeroStats) {
    ReplayData replay;
    replay.startState.heroChallenge = opponent;
    replay.battleConfig = std::make_shared<BattleConfig>();
    replay.battleConfig->movesAtStart = 2;
    // The recorded level 7 differs from the opponent's own level 12, so the check on
    // opponentHeroStats can only pass if the stats come from the battle config.
    replay.battleConfig->enemyHeroStats = HeroStats(7, {});

    HeroChallengeEncounter duel;
    duel.InitFromReplay(universe, test.content, nullptr, replay);
    ASSERT_NE(duel.match, nullptr);
    EXPECT_EQ(duel.match->aiConfig->aiConfigId, "easy_0");
    EXPECT_EQ(duel.match->opponentReinforcementPool, 10);
    EXPECT_TRUE(duel.match->twoMovesStartingTurn);
    EXPECT_EQ(duel.match->opponentHeroStats.level, 7);
    EXPECT_EQ(duel.match->opponentName, "Rival");
}

}  // namespace
}  // namespace grix
