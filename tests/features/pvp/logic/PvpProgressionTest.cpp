/*
 * Drives the arena's progression logic without screens: the tests build it with TestProgression,
 * call a request or a claim, and check the callback, the message types sent and the player's
 * record. That record is shared state, filled in by hand before a claim and changed by a granted
 * one. The back end answers by message type, so a response or a failure is registered before the
 * claim goes out. A claim's answer comes later and needs services.Run to wait for it, while the
 * fake leaderboard answers inside the call.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/pvp/logic/PvpProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class PvpProgressionTest : public testing::Test {
protected:
    // The body runs after testProgression is constructed but before a test calls Make, so the
    // progression is made under this fixed time.
    PvpProgressionTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    TestProgression testProgression;
};

TEST_F(PvpProgressionTest, TheFakeLeaderboardHoldsTenFiveAndTenPlayersAndNoneIsThePlayer) {
    PvpProgression& pvp = *testProgression.Make().pvpProgression;
    int raised = 0;
    Tracked owner;
    pvp.onGetLeaderboard.Subscribe(&owner, [&raised] { ++raised; });
    bool answered = false;
    // Both results are checked with no Run in between, so the fake board has to answer before the
    // call returns. An error would leave answered false.
    pvp.RequestLeaderboard(testProgression.Content(), [&](MaybeError error) { answered = !error; }, true);
    EXPECT_TRUE(answered);
    EXPECT_EQ(raised, 1);
    const PvpLeaderboard& board = pvp.GetLeaderboard();
    ASSERT_EQ(board.topPlayersLocalGroup.size(), 10U);
    ASSERT_EQ(board.localPlayers.size(), 5U);
    ASSERT_EQ(board.topPlayersTopGroup.size(), 10U);
    // Ten players from 1000 to 910 fit steps of 10 (nine steps), as do five from -3000 to -3040
    // (four steps).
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
    // The skipped claim does not call back at all, not even to report a failure.
    pvp.ClaimTierUpReward([&](bool, const std::shared_ptr<RewardResult>&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(TestLog::Contains("ClaimTierUpReward: Has no league data. Skipping."));
    EXPECT_TRUE(testProgression.Sent().empty());
}

TEST_F(PvpProgressionTest, TheTopTierOffsetNeverGoesBelowZero) {
    PvpProgression& pvp = *testProgression.Make().pvpProgression;
    pvp.Dev_ChangeTopTierStartOffset(-150);
    EXPECT_EQ(pvp.GetTopTierStartOffset(), 0);
    // The clamped value is what gets stored: 0 + 20 gives 20, where a clamp applied just on
    // reading would add to -150 and still show 0.
    pvp.Dev_ChangeTopTierStartOffset(20);
    EXPECT_EQ(pvp.GetTopTierStartOffset(), 20);
}

/// Claims a tier-up reward of 30 gold for tier 2 over loopback, twice at once, and waits for the answer.
class PvpTierUpClaim : public PvpProgressionTest {
protected:
    // An ASSERT in here leaves this helper alone, so the calling test still runs its own checks
    // after a failed wait.
    void Claim(bool refused) {
        testProgression.services.backEnd.SetResponseData(
            "CLAIM_PVP_TIER_REWARD_3", R"({"rewardResult":{"otherItems":[{"itemId":"gold","amount":30}]}})");
        if (refused) {
            // The response data stay registered as well. The failure wins, which is why a refused
            // claim hands back no reward.
            testProgression.services.backEnd.SetFailure("CLAIM_PVP_TIER_REWARD_3", "NOT_ALLOWED");
        }
        PvpProgression& pvp = *testProgression.Make().pvpProgression;
        // Without a league in the record the claim would be skipped before it sends anything.
        record.pvpLeagues.emplace_back();
        record.eligibleForTierRewardIndex = 2;
        RewardConfigDto thirtyGold;
        thirtyGold.items["gold"] = LootItemDto{.min = 30};
        record.eligibleForRewardConfig = thirtyGold;

        const auto answer = [this](bool success, const std::shared_ptr<RewardResult>& reward) {
            ++calls;
            ok = success;
            result = reward;
        };
        pvp.ClaimTierUpReward(answer);
        // Nothing has pumped the loopback yet, so the first claim is still pending. This one is
        // dropped without a callback, which leaves one message sent and one call counted.
        pvp.ClaimTierUpReward(answer);
        EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"CLAIM_PVP_TIER_REWARD_3"});
        EXPECT_TRUE(TestLog::Contains("ClaimTierUpReward: Already claiming tier up reward. Skipping."));
        ASSERT_TRUE(testProgression.services.Run([this] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
    }

    // Bound before Make runs, and it relies on the base class having constructed testProgression
    // already. Claim writes its setup through it and the tests read the outcome from it.
    PvpProgressionData& record = testProgression.Player().pvp;
    int calls = 0;
    bool ok = false;
    std::shared_ptr<RewardResult> result;
};

TEST_F(PvpTierUpClaim, GoesOutOnceAndTheRewardMarksTheTierClaimed) {
    Claim(false);
    EXPECT_TRUE(ok);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->everything.CountItem("gold"), 30);
    EXPECT_FALSE(record.HasUnclaimedTierUpReward());
    EXPECT_EQ(record.highestClaimedTierForLeague, 2);
}

TEST_F(PvpTierUpClaim, ARefusedClaimKeepsTheRewardToClaimAgain) {
    Claim(true);
    EXPECT_FALSE(ok);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(record.HasUnclaimedTierUpReward());
    EXPECT_EQ(record.highestClaimedTierForLeague, 0);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST_F(PvpProgressionTest, ARefusedSeasonClaimKeepsTheResultAndItsRewardClaimable) {
    testProgression.services.backEnd.SetFailure("CLAIM_PVP_SEASON_END_REWARD_2", "NOT_ALLOWED");
    PvpProgression& pvp = *testProgression.Make().pvpProgression;
    PvpProgressionData& record = testProgression.Player().pvp;
    RewardConfigDto gems;
    gems.items["gems"] = LootItemDto{.min = 100};
    record.seasonResults.push_back(PvpSeasonResult{.season = 3, .rewardConfig = gems});

    int calls = 0;
    // Starts true so that the check below passes only if the callback really reported a failure.
    bool succeeded = true;
    pvp.ClaimSeasonReset(
        [&](bool success, const std::shared_ptr<RewardResult>&) {
            ++calls;
            succeeded = success;
        },
        nullptr);
    ASSERT_TRUE(testProgression.services.Run([&] { return calls > 0; }));
    EXPECT_FALSE(succeeded);
    // An ASSERT, because the next line indexes the list and must not run if the result has been
    // removed.
    ASSERT_TRUE(record.HasUnclaimedSeasonReset());
    EXPECT_TRUE(record.seasonResults[0].rewardConfig.has_value());
}

}  // namespace
}  // namespace grix
