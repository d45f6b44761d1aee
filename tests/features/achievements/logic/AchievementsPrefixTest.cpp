/*
 * Checks how an application id becomes the prefix of its achievement ids: two related ids give the
 * same fixed prefix, while another gets its own id followed by ".achievements.".
 */
#include <gtest/gtest.h>

#include "features/achievements/logic/AchievementsProgression.h"

namespace grix {
namespace {

TEST(AchievementPrefix, TwoAppsShareOnePrefixAndEveryOtherAppHasItsOwn) {
    EXPECT_EQ(AchievementsProgression::GetAchievementPrefix("com.quendral.apps.brevlen"),
              "com.quendral.achievement.oskavel.");
    EXPECT_EQ(AchievementsProgression::GetAchievementPrefix("com.quendral.apps.brevlen-amb"),
              "com.quendral.achievement.oskavel.");
    EXPECT_EQ(AchievementsProgression::GetAchievementPrefix("com.grix.game"), "com.grix.game.achievements.");
}

}  // namespace
}  // namespace grix
