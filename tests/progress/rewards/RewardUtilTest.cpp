/*
 * Checks the lists that a reward's preview is made of: guaranteed amounts, least amounts of gems,
 * and gems that are merely possible. Each test builds a Reward by hand and passes it to
 * GetRewardPreviewInfo; for loot nodes the same info then goes through AddLootNodeRanges, which
 * widens it in place. Entries are compared by asset pointer, so every item expected in a list
 * needs an asset first. Most expectations are whole vectors, so the order of the entries counts as
 * well as their amounts.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/LootNode.h"
#include "content/loot/Reward.h"
#include "progress/rewards/RewardUtil.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// Items with designed assets, and the catalogue's standard pictures of all gems and of experience.
class RewardPreview : public testing::Test {
protected:
    // The universe and the standard items keep plain pointers to other members of the fixture, so
    // they are valid only as long as the fixture is.
    RewardPreview() {
        sunGems.id = "sun_gems";
        xp.id = "xp";
        standard.sunGemsItem = &sunGems;
        standard.xpItem = &xp;
        universe.standardItems = &standard;
        gemA = &WithAsset(test.AddItem("gem_a", ItemType::CreatureStone));
        gemB = &WithAsset(test.AddItem("gem_b", ItemType::CreatureStone));
        // Gold comes with the test player and is constant there. The cast lets it get an asset
        // like the other items, without which its preview entries could not be told apart.
        WithAsset(const_cast<ItemConfig&>(test.gold));
    }

    // The item keeps a raw pointer while `assets` owns the object. Holding each one by unique_ptr
    // keeps its address fixed when the vector grows.
    ItemConfig& WithAsset(ItemConfig& item) {
        Item& asset = *assets.emplace_back(std::make_unique<Item>());
        asset.id = item.id;
        item.asset = &asset;
        return item;
    }

    /// Gems A (at least 2) and B (at least 1) under a gem type of the given minimum.
    std::shared_ptr<Reward> Gems(int gemTypeMinimum, float probability) {
        auto reward = std::make_shared<Reward>();
        Loot& loot = reward->loot.emplace();
        loot.items.insert_or_assign(gemA->id, LootItem{.item = gemA, .probability = 1, .min = 2, .max = 4});
        loot.items.insert_or_assign(gemB->id, LootItem{.item = gemB, .probability = 1, .min = 1, .max = 2});
        // The type entry covers both gems at once. Its minimum decides whether a preview sums them
        // into one sun gem entry (3) or lists them one by one (0).
        loot.types.insert_or_assign(ItemType::CreatureStone,
                                    LootItemType{.probability = probability, .min = gemTypeMinimum, .max = 9});
        return reward;
    }

    TestPlayer test;
    Item sunGems;
    Item xp;
    StandardItems standard;
    Universe universe;
    std::vector<std::unique_ptr<Item>> assets;
    const ItemConfig* gemA = nullptr;
    const ItemConfig* gemB = nullptr;
};

TEST_F(RewardPreview, CertainGemsAreSummedIntoOneSunGemEntryAndExperienceComesLast) {
    // The gems' own minimums give 2 + 1 = 3. The type has a probability of only 0.5, so its
    // minimum of 3 raises just the upper end, to 3 + 3 = 6; its maximum of 9 plays no part.
    std::shared_ptr<Reward> reward = Gems(3, 0.5F);
    reward->xp = 50;
    const RewardPreviewInfo info = RewardUtil::GetRewardPreviewInfo(universe, test.content, reward.get());

    EXPECT_EQ(info.atLeastLoot, (std::vector<ItemAmount>{{gemA->GetItemAsset(), 2}, {gemB->GetItemAsset(), 1}}));
    EXPECT_EQ(info.guaranteedLoot, (std::vector<ItemMinMaxAmount>{{&sunGems, 3, 6}, {&xp, 50}}))
        << "a random gem type ranges from the gems' sum to that plus its minimum";
}

TEST_F(RewardPreview, WithoutAGemMinimumTheGemsAreListedWithTheirRanges) {
    // A type minimum of 0 leaves nothing to sum, so each gem keeps its own range and the list of
    // least amounts stays empty.
    const RewardPreviewInfo info = RewardUtil::GetRewardPreviewInfo(universe, test.content, Gems(0, 1).get());
    EXPECT_TRUE(info.atLeastLoot.empty());
    EXPECT_EQ(info.guaranteedLoot,
              (std::vector<ItemMinMaxAmount>{{gemA->GetItemAsset(), 2, 4}, {gemB->GetItemAsset(), 1, 2}}));
}

TEST_F(RewardPreview, SummedRewardsMergeTheirItemsAndCertainGemsAreNoPossibleOnes) {
    const std::shared_ptr<const Reward> gold = Reward::CreateFromItemAmounts({{&test.gold, 100}});
    // The same reward is passed twice and must count twice: 100 + 100 = 200 at both ends, in a
    // single entry.
    const RewardPreviewInfo total = RewardUtil::GetTotalRewards(universe, test.content, {gold, gold});
    EXPECT_EQ(total.guaranteedLoot, (std::vector<ItemMinMaxAmount>{{test.gold.GetItemAsset(), 200, 200}}));

    std::shared_ptr<Reward> filtered = Gems(3, 1);
    // The filter lets gem A through, but the loot table already gives it with probability 1, so it
    // is not listed again as a possible gem.
    filtered->filteredGems = {{gemA, true}, {gemB, false}};
    EXPECT_TRUE(RewardUtil::GetRewardPreviewInfo(universe, test.content, filtered.get()).possibleGemLoot.empty());
}

// A reward of experience and a loot node, or of experience and a chest without a table of its own, has no loot
// table: the experience and the gems its filter names are still what a win of it gives for sure.
TEST_F(RewardPreview, ARewardWithoutALootTableStillListsItsExperienceAndItsNamedGems) {
    auto nodeOnly = std::make_shared<Reward>();
    nodeOnly->xp = 30;
    // With no table to make gem A certain, the filter alone makes it possible. Gem B is marked
    // false and stays out.
    nodeOnly->filteredGems = {{gemA, true}, {gemB, false}};
    auto chestOnly = std::make_shared<Reward>();
    chestOnly->chestReward.emplace();
    chestOnly->xp = 100;

    const RewardPreviewInfo node = RewardUtil::GetRewardPreviewInfo(universe, test.content, nodeOnly.get());
    EXPECT_EQ(node.guaranteedLoot, (std::vector<ItemMinMaxAmount>{{&xp, 30}}));
    EXPECT_TRUE(node.atLeastLoot.empty());
    EXPECT_EQ(node.possibleGemLoot, (std::vector<const Item*>{gemA->GetItemAsset()}));
    const RewardPreviewInfo chest = RewardUtil::GetRewardPreviewInfo(universe, test.content, chestOnly.get());
    EXPECT_EQ(chest.guaranteedLoot, (std::vector<ItemMinMaxAmount>{{&xp, 100}}));
    EXPECT_TRUE(RewardUtil::GetRewardPreviewInfo(universe, test.content, std::make_shared<Reward>().get())
                    .guaranteedLoot.empty())
        << "an empty reward lists nothing";
}

TEST_F(RewardPreview, ALootNodeWidensTheListedItemsAndListsWhatElseItMayGive) {
    auto reward = std::make_shared<Reward>();
    reward->loot.emplace().items.insert_or_assign(test.gold.id,
                                                  LootItem{.item = &test.gold, .probability = 1, .min = 10, .max = 20});
    reward->xp = 10;
    // One or two picks, each gold or a gem A: a win brings up to 80 more gold, and up to two gems, none for certain.
    LootNode node{.numRollsMin = 1, .numRollsMax = 2};
    node.rolls.push_back(LootRoll{.weight = 50, .result = {.min = 20, .max = 40, .item = &test.gold}});
    node.rolls.push_back(LootRoll{.weight = 50, .result = {.min = 1, .max = 1, .item = gemA}});
    // The reward points at the local node and does not own it. Rolls pushed onto the node later
    // therefore show up in the next preview, and the node has to outlive each use of the reward.
    reward->lootNodeReward = LootNodeReward{.lootNodeId = "node", .lootNode = &node};

    RewardPreviewInfo info = RewardUtil::GetRewardPreviewInfo(universe, test.content, reward.get());
    ASSERT_EQ(info.guaranteedLoot, (std::vector<ItemMinMaxAmount>{{test.gold.GetItemAsset(), 10, 20}, {&xp, 10}}))
        << "the table alone leaves the node out";
    // Gold can fall on both picks, so its maximum is 20 + 2 * 40 = 100. Its minimum stays at the
    // table's 10, as no pick is bound to be gold. Gem A is not in the table and goes into the sun
    // gem entry as 0 to 2 * 1.
    RewardUtil::AddLootNodeRanges(universe, reward.get(), 1, info);
    EXPECT_EQ(info.guaranteedLoot,
              (std::vector<ItemMinMaxAmount>{{test.gold.GetItemAsset(), 10, 100}, {&sunGems, 0, 2}, {&xp, 10}}))
        << "a gem that only a pick brings counts among the creature shards, and the experience stays last";

    // The first pick always falls on gem B, and the second may: it is listed from its certain amount.
    node.rolls.push_back(LootRoll{.weight = 1, .minRolls = 1, .result = {.min = 2, .max = 3, .item = gemB}});
    // AddLootNodeRanges changes the info it is given, so the preview is rebuilt from the reward
    // before the altered node is applied.
    info = RewardUtil::GetRewardPreviewInfo(universe, test.content, reward.get());
    RewardUtil::AddLootNodeRanges(universe, reward.get(), 1, info);
    // One certain pick gives at least 1 * 2, and two picks give at most 2 * 3 = 6. Being certain,
    // gem B gets an entry of its own instead of joining the sun gems. Its place in the list is not
    // checked.
    EXPECT_NE(std::ranges::find(info.guaranteedLoot, ItemMinMaxAmount{gemB->GetItemAsset(), 2, 6}),
              info.guaranteedLoot.end());

    // A null reward and a reward without a node both leave the info as it was.
    RewardPreviewInfo none;
    RewardUtil::AddLootNodeRanges(universe, nullptr, 1, none);
    RewardUtil::AddLootNodeRanges(universe, Gems(0, 1).get(), 1, none);
    EXPECT_TRUE(none.guaranteedLoot.empty());
}

// A chest's node is rolled when the chest is won: its gold and gems are what such a win brings besides experience.
TEST_F(RewardPreview, AChestsLootNodeIsPreviewedAsTheRewardsOwn) {
    ItemConfig& dust = WithAsset(test.AddItem("dust", ItemType::Currency));
    // There are exactly two picks, but no roll has a minimum count, so each range starts at 0. The
    // upper ends are 2 * 200 = 400 gold, 2 * 5 = 10 dust and 2 * 3 = 6 gems. The gems follow the
    // dust although their roll was added earlier.
    LootNode node{.numRollsMin = 2, .numRollsMax = 2};
    node.rolls.push_back(LootRoll{.weight = 40, .result = {.min = 100, .max = 200, .item = &test.gold}});
    node.rolls.push_back(LootRoll{.weight = 40, .result = {.min = 1, .max = 3, .item = gemA}});
    node.rolls.push_back(LootRoll{.weight = 20, .result = {.min = 2, .max = 5, .item = &dust}});
    auto reward = std::make_shared<Reward>();
    // The node belongs to the chest here, not to the reward itself, and AddLootNodeRanges has to
    // find it there too.
    reward->chestReward.emplace().lootNodeReward = LootNodeReward{.lootNodeId = "chest_node", .lootNode = &node};
    reward->xp = 25;

    RewardPreviewInfo info = RewardUtil::GetRewardPreviewInfo(universe, test.content, reward.get());
    RewardUtil::AddLootNodeRanges(universe, reward.get(), 1, info);
    EXPECT_EQ(info.guaranteedLoot,
              (std::vector<ItemMinMaxAmount>{
                  {test.gold.GetItemAsset(), 0, 400}, {dust.GetItemAsset(), 0, 10}, {&sunGems, 0, 6}, {&xp, 25}}));
}

TEST_F(RewardPreview, OnlyChestsCanBeIdenticalAndASingleRandomItemNeedsNoInfoButton) {
    const std::shared_ptr<const Reward> gold = Reward::CreateFromItemAmounts({{&test.gold, 100}});
    // Even a reward compared with itself is not identical when it holds no chest.
    EXPECT_FALSE(RewardUtil::IsIdenticalRewards(gold.get(), gold.get()));
    const std::shared_ptr<const Reward> chest = RewardUtil::Debug_CreateDummyChestReward(test.content);
    const std::shared_ptr<const Reward> otherChest = RewardUtil::Debug_CreateDummyChestReward(test.content);
    // The two chests are separate objects, so they are matched by what they hold and not by
    // address.
    EXPECT_TRUE(RewardUtil::IsIdenticalRewards(chest.get(), otherChest.get()));

    auto random = std::make_shared<Reward>();
    random->loot.emplace().items.insert_or_assign(
        test.gold.id, LootItem{.item = &test.gold, .probability = 0.5F, .min = 1, .max = 5});
    EXPECT_FALSE(RewardUtil::ShowInfoButtonForReward(random.get()));
    // A second item in the table is enough to bring the button back, even a certain one.
    random->loot->items.insert_or_assign(gemA->id, LootItem{.item = gemA, .probability = 1, .min = 1, .max = 1});
    EXPECT_TRUE(RewardUtil::ShowInfoButtonForReward(random.get()));
    EXPECT_TRUE(RewardUtil::ShowInfoButtonForReward(chest.get()));
}

}  // namespace
}  // namespace grix
