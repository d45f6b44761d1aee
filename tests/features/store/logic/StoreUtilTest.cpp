/*
 * Checks two parts of the store rules against a player built in memory: which offer trigger is
 * due, and which products drop out of a list. The trigger test changes the player's level and used
 * triggers between calls, and the list test passes one list through two filters that edit it in
 * place. Each expectation therefore rests on the state the steps before it left behind.
 */
#include <gtest/gtest.h>

#include "content/store/Product.h"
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
    // Level 7 matches by equality: level5 comes first in the list and must still be passed over.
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

    // With both level 7 entries used, the search goes on down the list to the arena entry.
    test.player.store.offerTriggersUsed = {"level7", "level7again"};
    found = StoreUtil::IsAtTriggerPoint(test.player, test.content, triggers, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "arena1") << "the player is on the first tier of the arena";
    // With true as the last argument the used list is ignored, so list order decides again and
    // level7 comes before arena1.
    found = StoreUtil::IsAtTriggerPoint(test.player, test.content, triggers, true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, "level7") << "used triggers count again when allowed";

    // Level 3 equals neither 5 nor 7 and the arena entry is used. The last entry sets no condition
    // and must not match by default.
    test.player.hero.level = 3;
    test.player.store.offerTriggersUsed.push_back("arena1");
    EXPECT_EQ(StoreUtil::IsAtTriggerPoint(test.player, test.content, triggers, false), nullptr);
}

TEST(StoreUtilTest, SoldOutProductsAndLockedUpgradeProductsLeaveTheLists) {
    TestPlayer test;
    Product& pack = test.AddProduct("pack", {{&test.gems, 5}});
    pack.purchaseCooldown.maxActivations = 3;
    Product& chest = test.AddProduct("chest", {{&test.gems, 5}});
    // The chest has both the tag and a lock at hero level 50, while the plain product has neither
    // and must survive both filters.
    chest.content.contentTiers.front().tags = {"UpgradingProduct"};
    chest.availabilityLock = LockConfig{.minHeroLevel = 50};
    test.AddProduct("plain", {{&test.gems, 5}});
    test.Bind();
    const auto product = [&](const char* id) { return test.content.GetProduct(id); };

    StoreUtil::Products list = {product("pack"), product("chest"), product("plain")};
    StoreUtil::RemoveOutOfStockProducts(list, test.player);
    EXPECT_EQ(list.size(), 3u) << "none is sold out yet";

    // Three activations reach the limit of 3 set above, so the pack goes and the order of the
    // others is kept.
    test.player.store.GetOrAddProductProgression(product("pack"))->SetNumActivations(3);
    StoreUtil::RemoveOutOfStockProducts(list, test.player);
    EXPECT_EQ(list, (StoreUtil::Products{product("chest"), product("plain")}));

    StoreUtil::RemoveLockedProgressProducts(list, test.player);
    EXPECT_EQ(list, (StoreUtil::Products{product("plain")}));
}

}  // namespace
}  // namespace grix
