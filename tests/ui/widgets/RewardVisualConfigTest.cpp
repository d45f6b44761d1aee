/*
 * Checks how rewards are sorted into the featured and the listed items of a RewardVisualConfig,
 * and how a tree of loot nodes becomes draft columns. The fixture's Loot makes rewards with
 * certain amounts, Build passes them on with the filters under test, and Ids reduces the result to
 * something that compares in one line. Besides the returned config, Build writes to the members
 * itemsResult and mainItem, which keep their contents from one call to the next within a test.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/lineups/FiltersConfig.h"
#include "content/loot/Reward.h"
#include "progress/rewards/LootVisualization.h"
#include "support/logic/TestPlayer.h"
#include "ui/widgets/rewards/RewardVisualConfig.h"

namespace grix {
namespace {

/// Rewards of a small content, shown without loot nodes unless a test gives one.
class RewardVisualConfigTest : public testing::Test {
protected:
    RewardVisualConfigTest() {
        test.Bind();
        universe.standardItems = &standardItems;
    }

    // Fixes the arguments that no test varies. A null filter pointer means that there is no such
    // filter, which is not the same as a filter that matches nothing.
    RewardVisualConfig Build(const std::vector<std::shared_ptr<const Reward>>& rewards,
                             const FiltersConfig* featured = nullptr, const FiltersConfig* hidden = nullptr,
                             bool onlyFeatured = false, bool showChestAsItem = true) {
        return RewardVisualConfig::GetRewardVisualConfig(rewards, nullptr, showChestAsItem, true, featured, nullptr,
                                                         hidden, onlyFeatured, nullptr, test.content, universe,
                                                         &itemsResult, mainItem);
    }

    // Every item gets probability 1 and equal lower and upper amounts, so nothing is left to
    // chance. Items are keyed by id, so the same id given twice would keep only the later amount.
    std::shared_ptr<const Reward> Loot(const std::vector<std::pair<const ItemConfig*, int>>& items,
                                       const std::vector<ItemAmountConfig>& guaranteed = {}) {
        auto reward = std::make_shared<Reward>();
        // The type needs its namespace here, because inside the class the plain name Loot means
        // this method.
        grix::Loot& loot = reward->loot.emplace();
        for (const auto& [item, amount] : items) {
            loot.items[item->id] = {item, 1, amount, amount};
        }
        reward->deprecatedGuaranteedItems = guaranteed;
        return reward;
    }

    static std::vector<std::string> Ids(const std::vector<ProductItem>& items) {
        std::vector<std::string> ids;
        for (const ProductItem& item : items) {
            ids.push_back(item.id);
        }
        return ids;
    }

    // One filter with one tag; the tests match it against an item's allTags.
    static FiltersConfig TagFilter(const std::string& tag) {
        FiltersConfig filters;
        filters.filters.push_back({.tags = {tag}});
        return filters;
    }

    TestPlayer test;
    StandardItems standardItems;
    Universe universe;
    std::vector<ProductItem> itemsResult;
    std::optional<ProductItem> mainItem;
};

TEST_F(RewardVisualConfigTest, TwoIdenticalChestsShowAsOneChestOfTwo) {
    ChestConfig chest;
    chest.id = "chest_gold";
    // Each call makes a separate Reward, so the two can only be merged by the chest they share and
    // not by being the same object.
    const auto chestReward = [&] {
        auto reward = std::make_shared<Reward>();
        reward->chestReward.emplace().chest = &chest;
        return reward;
    };

    const RewardVisualConfig config = Build({chestReward(), chestReward()});

    ASSERT_EQ(config.featuredItems.size(), 1U);
    EXPECT_EQ(config.featuredItems[0].id, "chest_gold");
    // Two entries become one with a multiplier of 2; the chest is not listed twice.
    EXPECT_EQ(config.featuredItems[0].amountMultiplier, 2);
    EXPECT_EQ(config.featuredItems[0].tags.back(), "Chest");
}

TEST_F(RewardVisualConfigTest, WithoutFeaturedFiltersEverythingIsFeatured) {
    const RewardVisualConfig config = Build({Loot({{&test.gold, 100}, {&test.gems, 5}})});

    EXPECT_EQ(Ids(config.featuredItems), (std::vector<std::string>{test.gold.id, test.gems.id}));
    EXPECT_TRUE(config.listOfItems.empty());
    // The main item is the first one, gold. Reading it through the optional relies on Build having
    // set it.
    EXPECT_EQ(mainItem->id, test.gold.id);
}

TEST_F(RewardVisualConfigTest, AnItemThatNoFeaturedFilterWantsIsListedOrDropped) {
    // The config is const in the test player, so the cast is needed to tag it. Only gems get the
    // tag, which leaves gold as the item no filter wants.
    const_cast<ItemConfig&>(test.gems).allTags = {"Premium"};
    const FiltersConfig premium = TagFilter("Premium");

    const RewardVisualConfig listed = Build({Loot({{&test.gold, 100}, {&test.gems, 5}})}, &premium);
    EXPECT_EQ(Ids(listed.featuredItems), std::vector<std::string>{test.gems.id});
    EXPECT_EQ(Ids(listed.listOfItems), std::vector<std::string>{test.gold.id});

    // The first Build left its items in this member; without clearing it the check below could not
    // tell the second result from the first.
    itemsResult.clear();
    const RewardVisualConfig dropped = Build({Loot({{&test.gold, 100}, {&test.gems, 5}})}, &premium, nullptr, true);
    EXPECT_TRUE(dropped.listOfItems.empty());
    // onlyFeatured drops gold from the list on show, yet itemsResult still holds both items.
    EXPECT_EQ(Ids(itemsResult), (std::vector<std::string>{test.gold.id, test.gems.id}));
}

TEST_F(RewardVisualConfigTest, GuaranteedItemsComeFirstAndXpLast) {
    // Loot creates the reward as a non-const object, so casting the const away and writing to it
    // is allowed. Gems are both loot and guaranteed, but their id appears once, at the guaranteed
    // place.
    auto reward = std::const_pointer_cast<Reward>(Loot({{&test.gold, 100}, {&test.gems, 5}}, {{&test.gems, 5}}));
    reward->xp = 30;

    const RewardVisualConfig config = Build({reward}, nullptr, nullptr, false, false);

    EXPECT_EQ(Ids(config.featuredItems), (std::vector<std::string>{test.gems.id, test.gold.id, "item_xp"}));
}

TEST_F(RewardVisualConfigTest, TheMainItemIsTakenBeforeHidingAndMayBeHidden) {
    const_cast<ItemConfig&>(test.gold).allTags = {"Hidden"};
    const FiltersConfig hidden = TagFilter("Hidden");

    const RewardVisualConfig config = Build({Loot({{&test.gold, 100}, {&test.gems, 5}})}, nullptr, &hidden);

    EXPECT_EQ(Ids(config.featuredItems), std::vector<std::string>{test.gems.id});
    // Gold is hidden from the featured items but is still the main item, which shows that the main
    // item is picked before the hidden filter applies.
    EXPECT_EQ(mainItem->id, test.gold.id);
}

TEST_F(RewardVisualConfigTest, DraftColumnsShowEachRollAndMarkAMixedTopPrize) {
    Item generic;
    generic.id = "generic_epic";
    standardItems.genericEpicItem = &generic;
    // The tree has three levels: a root with one roll, that roll's node marked as a draft, and the
    // draft's own rolls. A draft node becomes one column and each of its rolls one entry.
    LootNodeVisualization root;
    LootRollVisualization& draftRoll = root.guaranteedRolls.emplace_back();
    draftRoll.lootNode = std::make_shared<LootNodeVisualization>();
    draftRoll.lootNode->draft = true;
    LootRollVisualization& goldRoll = draftRoll.lootNode->guaranteedRolls.emplace_back();
    goldRoll.item = &test.gold;
    goldRoll.min = 50;
    // Everything on goldRoll is set before this call, since a growing vector may move its elements
    // and leave the earlier reference dangling.
    LootRollVisualization& mixedRoll = draftRoll.lootNode->guaranteedRolls.emplace_back();
    mixedRoll.min = 2;
    mixedRoll.lootNode = std::make_shared<LootNodeVisualization>();
    // With two rarities and two item types no single item can stand for the roll, so the generic
    // epic item is shown in its place and marked as the top prize. Gold, a fixed item, is shown as
    // itself with its 50.
    mixedRoll.lootNode->rarities = {Rarity::Rare, Rarity::Epic};
    mixedRoll.lootNode->itemTypes = {ItemType::Materials, ItemType::CreatureStone};
    mixedRoll.lootNode->items = {&test.gold, &test.gems};

    const auto drafts = RewardVisualConfig::GetDrafts(&root, standardItems, test.content);

    ASSERT_EQ(drafts.size(), 1U);
    ASSERT_EQ(drafts[0].size(), 2U);
    EXPECT_EQ(drafts[0][0].itemAmount.item, test.gold.GetItemAsset());
    EXPECT_EQ(drafts[0][0].itemAmount.amount, 50);
    EXPECT_FALSE(drafts[0][0].topPrize);
    EXPECT_EQ(drafts[0][1].itemAmount.item, &generic);
    EXPECT_TRUE(drafts[0][1].topPrize);
    // A null root gives no columns, so rewards without loot nodes need no check by the caller.
    EXPECT_TRUE(RewardVisualConfig::GetDrafts(nullptr, standardItems, test.content).empty());
}

}  // namespace
}  // namespace grix
