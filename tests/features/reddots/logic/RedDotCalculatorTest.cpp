#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class RedDotCalculatorTest : public testing::Test {
protected:
    RedDotCalculatorTest() {
        UnitRankCostReward& prices = test.content.Make<UnitRankCostReward>();
        prices.costRewardAtRank = {{.slotInShardCost = 5, .slotInGoldCost = 100, .rankUpGoldCost = 300},
                                   {.slotInShardCost = 10, .slotInGoldCost = 200, .rankUpGoldCost = 600}};
        fox.unitRankCostReward = &prices;
        fox.upgradeTable.emplace().ranks = {{.slots = {{}, {}}}, {.slots = {{}}}};
        test.AddGoldForGems(100, 10);
        test.Bind();
    }

    TestPlayer test;
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
    RedDotCalculator redDots{nullptr, test.player, test.content};
};

TEST_F(RedDotCalculatorTest, TheNextStepNeedsItsShardsAndGoldThatDiamondsMayMakeUp) {
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox)) << "not owned";
    UnitProgress& unit = *test.player.units.AddUnit(&fox, false, false);
    ItemProgressionData& items = test.player.items;

    items.AddItem(fox.gem, 4);
    items.AddItem(&test.gold, 100);
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox)) << "one shard short of the slot";
    items.AddItem(fox.gem, 1);
    EXPECT_TRUE(redDots.CanRankUpUnit(&fox));

    // The full rank asks for the rank-up's 300 gold: 200 missing, two packs of 10 diamonds.
    unit.filledRuneSlots = {0, 1};
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox));
    items.AddItem(&test.gems, 20);
    EXPECT_TRUE(redDots.CanRankUpUnit(&fox));

    unit.rank = 1;
    unit.filledRuneSlots = {0};
    EXPECT_FALSE(redDots.CanRankUpUnit(&fox)) << "the last rank has no rank-up";
}

}  // namespace
}  // namespace grix
