#include <gtest/gtest.h>

#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/logic/GuildBossSeasonLeaderboardProgression.h"

namespace grix {
namespace {

TEST(GuildBossProgression, CutsWeakTeamsCrystalLevelsInSinglePrecisionRoundingHalfToEven) {
    const struct {
        int level;
        int teamPower;
        int power;
        int expected;
    } cases[] = {
        {50, 500, 1000, 35},    // cut 15.000001
        {50, 0, 1000, 20},      // cut 30.000002, the most
        {12, 375, 1000, 8},     // cut 4.5 rounds to 4
        {20, 375, 1000, 12},    // cut 7.5 rounds to 8
        {10, 250, 1000, 6},     // cut 4.5 rounds to 4
        {100, 999, 1000, 100},  // cut 0.06
        {40, 1000, 1000, 40},   // the tuned power is reached
        {40, 2000, 1000, 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuildBossProgression::GetReducedEnemyLevel(c.level, c.teamPower, c.power), c.expected)
            << c.level << " " << c.teamPower;
    }
}

TEST(GuildBossProgression, ReadsDamageTypesIgnoringCase) {
    EXPECT_EQ(GuildBossProgression::GetDamageType("bomb"), GuildBossBattleContributionType::Bomb);
    EXPECT_EQ(GuildBossProgression::GetDamageType("Battle"), GuildBossBattleContributionType::Battle);
    EXPECT_EQ(GuildBossProgression::GetDamageType("rocket"), GuildBossBattleContributionType::Battle);
}

TEST(GuildBossSeasonLeaderboard, MadeUpLeaderboardsHaveTheirFixedShape) {
    const GuildSeasonLeaderboardDto old = GuildBossSeasonLeaderboardProgression::GenerateLeaderboard(0, true);
    EXPECT_EQ(old.guildPosition, 20);
    EXPECT_EQ(old.top.size(), 5u);
    EXPECT_TRUE(old.local.empty());
    const GuildSeasonLeaderboardDto current = GuildBossSeasonLeaderboardProgression::GenerateLeaderboard(0, false);
    ASSERT_EQ(current.top.size(), 20u);
    EXPECT_EQ(current.top[19].guildName, "Guild 20");
    ASSERT_EQ(current.local.size(), 5u);
    EXPECT_EQ(current.local[0].position, 100);
    EXPECT_EQ(current.local[0].guildName, "Guild 100");
}

}  // namespace
}  // namespace grix
