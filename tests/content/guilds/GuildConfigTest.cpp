/*
 * Checks the guild lookups that pick a tier from a number: donations, participation rewards and
 * fortifications.
 */
#include <gtest/gtest.h>

#include "content/guilds/GuildConfig.h"

namespace grix {
namespace {

FortificationConfig MakeFortification(const std::vector<int>& minPoints, int maxPoints) {
    FortificationConfig fortification = {.maxPoints = maxPoints};
    for (int index = 0; index < std::ssize(minPoints); ++index) {
        fortification.tiers.push_back({.tierIndex = index, .minPoints = minPoints[index]});
    }
    return fortification;
}

TEST(GuildConfig, DonationsEarnTheLastLevelReached) {
    GuildConfig guild;
    EXPECT_EQ(guild.GetBuffForDonation(5), "");

    guild.donationLevels = {{10, "first"}, {100, "second"}, {300, "third"}};
    // A donation below the first threshold of 10 still gets the first level.
    EXPECT_EQ(guild.GetBuffForDonation(5), "first");
    EXPECT_EQ(guild.GetBuffForDonation(100), "second");
    EXPECT_EQ(guild.GetBuffForDonation(1000), "third");
}

// Level 15 reaches the tiers at 10, 10 and 1. The highest is 10, and the single lookup takes the
// later of the two, index 2, while the other returns both.
TEST(ParticipationRewards, TheHighestLevelReachedWinsAndTheLastAmongEquals) {
    const ParticipationRewardTiersConfigs rewards = {{{10}, {20}, {10}, {1}}};
    const auto& tiers = rewards.rewardTiers;

    EXPECT_EQ(rewards.GetForHeroLevel(15), &tiers[2]);
    EXPECT_EQ(rewards.GetAllForHeroLevel(15), (std::vector{&tiers[0], &tiers[2]}));
    EXPECT_TRUE(rewards.GetAllForHeroLevel(0).empty());
}

// The tiers span 0 to 9, 10 to 29 and 30 to 59. A positive change goes up, so 15 becomes 59, and 0
// or less goes down, so 35 becomes 29. Arriving in the lowest tier gives 0, not 9.
TEST(Fortification, StepsToTheTopOfTheNextTier) {
    const FortificationConfig fortification = MakeFortification({0, 10, 30}, 59);
    const struct {
        int points;
        int change;
        int expected;
    } cases[] = {{15, 1, 59}, {15, -1, 0}, {35, 0, 29}, {35, 1, 59}, {0, 1, 29}, {0, -1, 0}, {-5, -1, 0}};

    for (const auto& c : cases) {
        EXPECT_EQ(fortification.GetNewFortification(c.points, c.change), c.expected) << c.points << ", " << c.change;
    }
    // The maximum counts as a point of the last tier, hence 30 and not 29.
    EXPECT_EQ(fortification.GetDeltas(), (std::vector{10, 20, 30}));
}

TEST(Fortification, ScalesToTheTeamKeepingEachTierAboveZero) {
    const FortificationConfig half = MakeFortification({0, 1, 45}, 200).ScaledToMembers(10);

    EXPECT_EQ(half.maxPoints, 100);
    EXPECT_EQ(half.tiers[0].minPoints, 0);
    // At 0 this tier would coincide with the first one, so it keeps 1 point.
    EXPECT_EQ(half.tiers[1].minPoints, 1);
    EXPECT_EQ(half.tiers[2].minPoints, 27);
}

// Wipes apply one at a time, with the reduction of the tier reached: from tier 3 the first leads
// to 2, and the second takes off 2 more and leads to 0. Tier 1 has no archer and tier 4 does not
// exist, so both give nothing.
TEST(Fortification, WipesLowerTheArcherButNotBelowTheFirstTier) {
    FortificationConfig fortification = MakeFortification({0, 1, 2, 3}, 9);
    fortification.tiers[0].archerConfig = {.strength = 10, .wipeTierReduction = 1};
    fortification.tiers[2].archerConfig = {.strength = 30, .wipeTierReduction = 2};
    fortification.tiers[3].archerConfig = {.strength = 40, .wipeTierReduction = 1};

    EXPECT_EQ(fortification.GetArcherConfig(3, 1)->strength, 30);
    EXPECT_EQ(fortification.GetArcherConfig(3, 2)->strength, 10);
    EXPECT_EQ(fortification.GetArcherConfig(3, 9)->strength, 10);
    EXPECT_FALSE(fortification.GetArcherConfig(1, 1));
    EXPECT_FALSE(fortification.GetArcherConfig(4, 0));
}

}  // namespace
}  // namespace grix
