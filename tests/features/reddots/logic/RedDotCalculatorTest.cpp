/*
 * Checks the counts behind the red dots of unit upgrades, store offers, idols, the battle pass and
 * the ad panel. The calculator reads player progress and content directly, so the tests change
 * those and ask again without any screen. Several calls also write a `green` flag; the battle pass
 * tests preset it to true to prove that it gets cleared. The ad panel test stands apart because it
 * gives the calculator a full user progression.
 */
#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/settings/Locks.h"
#include "content/store/Product.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

// Holds one rare unit with two ranks and a calculator whose user progression is null, so the tests
// on this fixture cover counts that need only player data and content.
class RedDotCalculatorTest : public testing::Test {
protected:
    RedDotCalculatorTest() {
        UnitRankCostReward& prices = test.content.Make<UnitRankCostReward>();
        // Prices go by rank. At rank 0 each of the two slots costs 5 shards and 100 gold, and the
        // rank-up costs 300 gold; the second entry belongs to rank 1.
        prices.costRewardAtRank = {{.slotInShardCost = 5, .slotInGoldCost = 100, .rankUpGoldCost = 300},
                                   {.slotInShardCost = 10, .slotInGoldCost = 200, .rankUpGoldCost = 600}};
        fox.unitRankCostReward = &prices;
        fox.upgradeTable.emplace().ranks = {{.slots = {{}, {}}}, {.slots = {{}}}};
        // Sells 100 gold for 10 gems, the rate at which missing gold can be made up.
        test.AddGoldForGems(100, 10);
        test.Bind();
    }

    // Declared first because `fox` and `redDots` are initialised from it; all three exist before
    // the constructor body sets the prices.
    TestPlayer test;
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
    RedDotCalculator redDots{nullptr, test.player, test.content};
};

TEST_F(RedDotCalculatorTest, TheNextStepNeedsItsShardsAndGoldThatDiamondsMayMakeUp) {
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox)) << "not owned";
    UnitProgress& unit = *test.player.units.AddUnit(&fox, false, false);
    ItemProgressionData& items = test.player.items;

    items.AddItem(fox.gem, 4);
    // The gold covers a slot exactly, so the shards alone decide: 4 of 5 are too few, and the
    // fifth tips it.
    items.AddItem(&test.gold, 100);
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox)) << "one shard short of the slot";
    items.AddItem(fox.gem, 1);
    EXPECT_TRUE(redDots.CanRankUpUnit(&fox));

    // The full rank asks for the rank-up's 300 gold: 200 missing, two packs of 10 diamonds.
    unit.filledRuneSlots = {0, 1};
    // The checks above spent nothing, so 100 gold is still there, but without diamonds the gap
    // stays open.
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox));
    items.AddItem(&test.gems, 20);
    EXPECT_TRUE(redDots.CanRankUpUnit(&fox));

    // Rank 1 has a single slot, so filling slot 0 completes it.
    unit.rank = 1;
    unit.filledRuneSlots = {0};
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox)) << "the last rank has no rank-up";
}

TEST_F(RedDotCalculatorTest, AGemProductCountsUntilSeenAndAGoldOneWheneverItCanBeBoughtAgain) {
    test.AddProduct("gem_offer", {ItemAmountConfig(&test.gems, 10)});
    test.AddProduct("gold_offer", {ItemAmountConfig(&test.gold, 50)});
    // Bound again because the fixture's Bind() ran before these products were added.
    test.Bind();
    const std::shared_ptr<const Product> gemOffer = test.content.GetProduct("gem_offer");
    const std::shared_ptr<const Product> goldOffer = test.content.GetProduct("gold_offer");
    StoreProgressionData& store = test.player.store;
    bool green = false;

    // Priced in gems, it counts until seen, whether or not it can be paid.
    EXPECT_EQ(redDots.Product(gemOffer, green), 1);
    store.SetProductSeen(gemOffer.get(), true);
    // Being able to pay does not bring a seen gem offer back.
    test.player.items.AddItem(&test.gems, 10);
    EXPECT_EQ(redDots.Product(gemOffer, green), 0);

    // Priced in gold, a seen offer that cannot be paid loses its mark, so that it counts once it can.
    store.SetProductSeen(goldOffer.get(), true);
    // This call is more than a read: it clears the seen mark in the player's store progress.
    // Without it the offer would still be marked seen when the gold arrives below.
    EXPECT_EQ(redDots.Product(goldOffer, green), 0);
    EXPECT_FALSE(store.IsProductSeen(goldOffer.get()));
    test.player.items.AddItem(&test.gold, 50);
    EXPECT_EQ(redDots.Product(goldOffer, green), 1);
    EXPECT_FALSE(green);
}

TEST_F(RedDotCalculatorTest, AnIdolNewAndWaitingForInspectionCountsOnce) {
    ItemConfig& idol = test.AddItem("idol_wolf", ItemType::Idol);
    ItemConfig& mold = test.AddItem("mold_wolf", ItemType::IdolMold);
    test.Bind();
    ItemProgressionData& items = test.player.items;
    bool green = false;
    EXPECT_EQ(redDots.IdolsCollection(green), 0);
    EXPECT_FALSE(green);

    // The idol stands in both lists but adds one, and the mold adds the other, which makes 2 and
    // not 3.
    items.newItems = {idol.id, mold.id};
    items.craftableIdolsNotInspected = {idol.id};
    EXPECT_EQ(redDots.IdolsCollection(green), 2);
    EXPECT_TRUE(green);
}

TEST_F(RedDotCalculatorTest, BattlePassRewardsCountTheFullestLaneNotTheirSum) {
    bool green = true;
    EXPECT_EQ(redDots.BattlePassRewards(green), 0) << "no battle pass";
    EXPECT_FALSE(green);

    const auto pass = std::make_shared<LiveEventProgressionData>();
    pass->isBattlePassEvent = true;
    pass->scorePoolId = "season-score";
    pass->quests.emplace();
    pass->started = true;
    for (const int claimable : {3, 5}) {
        // The rewards are default-constructed, since only their number matters. Lanes of 3 and 5
        // give 5, where a sum would give 8.
        pass->scoreRewardLanes.emplace_back().claimableRewards = std::vector<ScoreReward>(claimable);
    }
    test.player.liveEvents.liveEvents.push_back(pass);

    EXPECT_EQ(redDots.BattlePassRewards(green), 5);
    EXPECT_TRUE(green);
}

// Below the battle pass's hero level its tab shows a lock: what its lanes hold marks nothing until the hero gets there.
TEST_F(RedDotCalculatorTest, TheBattlePassCountsNothingBelowItsHeroLevel) {
    const auto pass = std::make_shared<LiveEventProgressionData>();
    pass->isBattlePassEvent = true;
    pass->scorePoolId = "season-score";
    pass->quests.emplace();
    pass->started = true;
    pass->scoreRewardLanes.emplace_back().claimableRewards = std::vector<ScoreReward>(2);
    test.player.liveEvents.liveEvents.push_back(pass);
    test.content.locks->battlePass.minHeroLevel = 5;
    test.player.hero.level = 4;

    bool green = true;
    EXPECT_EQ(redDots.BattlePassRewards(green), 0);
    EXPECT_FALSE(green);
    // Set back to true, so that the tab's call has to clear the flag itself.
    green = true;
    EXPECT_EQ(redDots.BattlePassTab("tab_battlepass", green), 0);
    EXPECT_FALSE(green);

    // The minimum is inclusive: level 5 against a minimum of 5 opens the pass, and both counts
    // turn to the 2 waiting rewards.
    test.player.hero.level = 5;
    EXPECT_EQ(redDots.BattlePassRewards(green), 2);
    EXPECT_TRUE(green);
    EXPECT_EQ(redDots.BattlePassTab("tab_battlepass", green), 2);
    EXPECT_TRUE(green);
}

// Content that lists the ad-products panel among the red-dot locations of the panel's own layout.
TEST(RedDotCalculatorAdPanel, APanelListedInItsOwnLayoutCountsOnceInsteadOfForEver) {
    TestProgression progression;
    GameConfig& content = progression.Content();
    content.productDisplayLocationConfig = std::make_unique<ProductDisplayLocationConfig>();
    // The link leads from the panel to the layout filled next, and that layout lists the panel
    // again, which closes the circle.
    content.productDisplayLocationConfig->panelDisplayLocations["ad_panel"].menuLink = "storePopup.zereviVoru";
    content.Add(content.storeLayouts, StoreLayoutConfig::zereviVoruPopup).redDotDisplayLocations = {"ad_panel"};
    progression.Player().ftue.SetStepCompleted(FtueStep::FreeChestTutorialStore);
    UserProgression& user = progression.Make();
    const RedDotCalculator redDots{&user, user.userProgressionData, content};

    EXPECT_EQ(redDots.AdProductsPanel(), 1) << "the ad attempt was never seen";
    bool green = false;
    // Reached through a list of locations, the panel still gives 1, the same as when it is asked
    // directly.
    EXPECT_EQ(redDots.StoreTabs({"ad_panel"}, green), 1);
}

}  // namespace
}  // namespace grix
