/*
 * Follows a lane of reward tiers from points to claims: points map to a tier, a rising score
 * queues the tiers it passes, and claims leave that queue in order. Most tests build the same
 * three-tier lane through one helper, which binds it to content that must stay alive in the test.
 * Tier numbers returned for a score count the tiers reached, while rewards and claims use indices
 * from zero.
 */
#include <vector>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "progress/scores/ScoreRewardsProgressionData.h"

namespace grix {
namespace {

/// Tiers of 100, 200 and 300 points.
ScoreRewardsProgressionData Lane(const GameConfig& content) {
    ScoreRewardsProgressionData lane;
    lane.scoreTierRewardId = "free";
    for (const int score : {100, 200, 300}) {
        lane.tiers.push_back({.score = score, .rewardConfig = RewardConfigDto()});
    }
    // Binding turns the cost of each tier into running totals: 100, 300 and 600.
    lane.InitModel(content, "event");
    return lane;
}

TEST(ScoreRewards, FindsTheTierOfAScore) {
    const GameConfig content;
    const ScoreRewardsProgressionData lane = Lane(content);

    EXPECT_EQ(lane.tiers[1].totalScore, 300);
    EXPECT_EQ(lane.GetMaxScore(), 600);
    const struct {
        int points;
        // A tier counts from exactly its total on, so 599 still gives 2 and 600 gives 3; points
        // beyond the last total stay at 3.
        int tier;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {599, 2}, {600, 3}, {900, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(lane.GetTier(c.points), c.tier);
        EXPECT_EQ(lane.HasReachedHighestTier(c.points), c.tier == 3);
    }

    // Index 2 starts where the two tiers before it end, at 100 + 200. An index past the last one
    // is held at the full 600.
    EXPECT_EQ(lane.GetStartPointOnTier(2), 300);
    EXPECT_EQ(lane.GetStartPointOnTier(9), 600);
    EXPECT_EQ(lane.GetScoreForTier(2), 600);
    EXPECT_EQ(lane.GetScoreForTier(0), 100);
    EXPECT_NE(lane.GetRewardOnTier(2), nullptr);
    EXPECT_EQ(lane.GetRewardOnTier(3), nullptr);
    EXPECT_EQ(lane.GetRewardOnTier(-1), nullptr);
}

TEST(ScoreRewards, ShowsHowFarIntoItsTierAScoreIs) {
    const GameConfig content;
    const ScoreRewardsProgressionData lane = Lane(content);
    int points = 0;
    int tier = 0;
    // Starts as true so that the first call has to write false for the check to pass.
    bool overflow = true;

    lane.GetPointsOnTier(350, points, tier, overflow);
    EXPECT_EQ(points, 50);
    EXPECT_EQ(tier, 2);
    EXPECT_FALSE(overflow);

    // Beyond the last tier the points are the surplus, 700 - 600, and the index stays at the last
    // tier, 2.
    lane.GetPointsOnTier(700, points, tier, overflow);
    EXPECT_EQ(points, 100);
    EXPECT_EQ(tier, 2);
    EXPECT_TRUE(overflow);
}

TEST(ScoreRewards, QueuesEachTierPassedAndHandsThemOutInOrder) {
    const GameConfig content;
    ScoreRewardsProgressionData lane = Lane(content);

    // The rise from 50 to 650 passes 100, 300 and 600 and queues three rewards. The next step
    // passes no total, and the drop to 10 neither queues nor withdraws anything.
    lane.ScoreUpdated(50, 650);
    lane.ScoreUpdated(650, 700);
    lane.ScoreUpdated(700, 10);
    ASSERT_EQ(lane.GetNumClaimableRewards(), 3);
    EXPECT_EQ(lane.PeekClaim()->reward, lane.tiers[0].reward);

    for (const int expected : {0, 1, 2}) {
        const std::optional<ScoreReward> claimed = lane.Claim();
        ASSERT_TRUE(claimed.has_value());
        EXPECT_EQ(claimed->scoreTierIndex, expected);
    }
    EXPECT_FALSE(lane.HasClaimableRewards());
    EXPECT_FALSE(lane.Claim().has_value());
    EXPECT_EQ(lane.PeekClaim(), nullptr);
}

TEST(ScoreRewards, AProductLockMakesAVipLane) {
    const GameConfig content;
    ScoreRewardsProgressionData free = Lane(content);
    ScoreRewardsProgressionData locked = Lane(content);
    ScoreRewardsProgressionData vip = Lane(content);
    locked.availabilityLock = LockConfigDto{.minHeroLevel = 3};
    vip.availabilityLock = LockConfigDto{.products = {ProductLockDto{.productId = "pass"}}};
    for (ScoreRewardsProgressionData* lane : {&free, &locked, &vip}) {
        // The locks were assigned after the helper had bound the lanes, so they are bound again.
        lane->InitModel(content, "event");
    }

    EXPECT_FALSE(free.IsVIPLane());
    EXPECT_TRUE(locked.HasLock());
    EXPECT_FALSE(locked.IsVIPLane());
    ASSERT_TRUE(vip.IsVIPLane());
    EXPECT_EQ(vip.GetVIPLock()->productId, "pass");

    vip.ScoreUpdated(0, 100);
    free.ScoreUpdated(500, 600);
    EXPECT_TRUE(ScoreRewardsProgressionData::IsTierOnNonVipLaneClaimable(2, {vip, free}));
    // Index 0 is claimable on the VIP lane only, and the free lane next to it has nothing there.
    // With no free lane in the list, as below, the answer is true.
    EXPECT_FALSE(ScoreRewardsProgressionData::IsTierOnNonVipLaneClaimable(0, {vip, free}));
    EXPECT_TRUE(ScoreRewardsProgressionData::IsTierOnNonVipLaneClaimable(0, {vip}));
}

}  // namespace
}  // namespace grix
