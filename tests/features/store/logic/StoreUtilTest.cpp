#include <gtest/gtest.h>

#include "features/store/logic/StoreUtil.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

TEST(StoreUtilTest, TheFirstUnusedTriggerOfTheHeroOrTheArenaMatches) {
    TestPlayer test;
    test.Bind();
    test.player.hero.level = 7;
    const std::vector<StoreUtil::OfferTrigger> triggers = {
        {.id = "level5", .triggerHeroLevel = 5},
        {.id = "level7", .triggerHeroLevel = 7},
        {.id = "level7again", .triggerHeroLevel = 7},
        {.id = "arena1", .triggerPvpRank = 1},
        {.id = "nothing"},
    };

    const StoreUtil::OfferTrigger* found = StoreUtil::IsAtTriggerPoint(test.player, test.content, triggers, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "level7");

    test.player.store.offerTriggersUsed = {"level7", "level7again"};
    found = StoreUtil::IsAtTriggerPoint(test.player, test.content, triggers, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "arena1") << "the player is on the first tier of the arena";
    found = StoreUtil::IsAtTriggerPoint(test.player, test.content, triggers, true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "level7") << "used triggers count again when allowed";

    test.player.hero.level = 3;
    test.player.store.offerTriggersUsed.push_back("arena1");
    EXPECT_EQ(StoreUtil::IsAtTriggerPoint(test.player, test.content, triggers, false), nullptr);
}

}  // namespace
}  // namespace grix
