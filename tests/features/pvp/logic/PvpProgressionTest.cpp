#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/pvp/logic/PvpProgression.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class PvpProgressionTest : public testing::Test {
protected:
    PvpProgressionTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    TestProgression testProgression;
};

TEST_F(PvpProgressionTest, TheFakeLeaderboardHoldsTenFiveAndTenPlayersAndNoneIsThePlayer) {
    PvpProgression& pvp = *testProgression.Make().pvpProgression;
    int raised = 0;
    Tracked owner;
    pvp.onGetLeaderboard.Subscribe(&owner, [&raised] { ++raised; });
    bool answered = false;
    pvp.RequestLeaderboard(testProgression.Content(), [&](MaybeError error) { answered = !error; }, true);
    EXPECT_TRUE(answered);
    EXPECT_EQ(raised, 1);
    const PvpLeaderboard& board = pvp.GetLeaderboard();
    ASSERT_EQ(board.topPlayersLocalGroup.size(), 10U);
    ASSERT_EQ(board.localPlayers.size(), 5U);
    ASSERT_EQ(board.topPlayersTopGroup.size(), 10U);
    EXPECT_EQ(board.topPlayersLocalGroup.front().rating, 1000);
    EXPECT_EQ(board.topPlayersLocalGroup.back().rating, 910);
    EXPECT_EQ(board.localPlayers.front().rating, -3000);
    EXPECT_EQ(board.localPlayers.back().rating, -3040);
    for (const auto* group : {&board.topPlayersLocalGroup, &board.localPlayers, &board.topPlayersTopGroup}) {
        for (const PvpLeaderboardPlayer& player : *group) {
            EXPECT_FALSE(player.isPlayer);
        }
    }
    EXPECT_TRUE(testProgression.Sent().empty());
}

TEST_F(PvpProgressionTest, ATierUpClaimWithoutLeagueDataWarnsAndSendsNothing) {
    PvpProgression& pvp = *testProgression.Make().pvpProgression;
    bool called = false;
    pvp.ClaimTierUpReward([&](bool, const std::shared_ptr<RewardResult>&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(TestLog::Contains("ClaimTierUpReward: Has no league data. Skipping."));
    EXPECT_TRUE(testProgression.Sent().empty());
}

TEST_F(PvpProgressionTest, TheTopTierOffsetNeverGoesBelowZero) {
    PvpProgression& pvp = *testProgression.Make().pvpProgression;
    pvp.Dev_ChangeTopTierStartOffset(-150);
    EXPECT_EQ(pvp.GetTopTierStartOffset(), 0);
    pvp.Dev_ChangeTopTierStartOffset(20);
    EXPECT_EQ(pvp.GetTopTierStartOffset(), 20);
}

}  // namespace
}  // namespace grix
