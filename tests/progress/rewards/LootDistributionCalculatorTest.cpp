/*
 * Checks the lowest and highest number of gems, gold and dust that a loot node can yield at a
 * given player level. Tests build small trees of nodes, where a roll gives either an item or
 * another node, and compare the two ends of the resulting distribution. Guaranteed rolls, random
 * picks, roll caps, level ranges and nesting are each tried with numbers small enough to work out
 * by hand.
 */
#include <deque>

#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"
#include "progress/rewards/LootDistributionCalculator.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

using LootDistributionCalculator::GetLootDistribution;
using LootDistributionCalculator::LootAmount;

class LootDistribution : public testing::Test {
protected:
    // Sets both roll limits to the same number, so the count of rolls adds no spread of its own.
    LootNode& Node(int numRollsMin) {
        LootNode& node = nodes.emplace_back();
        node.id = "node" + std::to_string(nodes.size());
        node.numRollsMin = numRollsMin;
        node.numRollsMax = numRollsMin;
        return node;
    }

    static LootRoll& ItemRoll(LootNode& node, const ItemConfig& item, int min, int max, int minRolls = 0) {
        LootRoll& roll = node.rolls.emplace_back();
        roll.weight = 1;
        roll.minRolls = minRolls;
        roll.result = {.min = min, .max = max, .item = &item};
        return roll;
    }

    // Multiplies what the nested node gives by min..max. Both the id and the pointer are set, and
    // the nested node must outlive this one.
    static LootRoll& NodeRoll(LootNode& node, const LootNode& nested, int min, int max, int minRolls = 0) {
        LootRoll& roll = node.rolls.emplace_back();
        roll.weight = 1;
        roll.minRolls = minRolls;
        roll.result = {.min = min, .max = max, .lootNodeId = nested.id, .lootNode = &nested};
        return roll;
    }

    TestPlayer test;
    ItemConfig& rare = test.AddItem("rare", ItemType::CreatureStone, Rarity::Rare);
    ItemConfig& mythical = test.AddItem("mythical", ItemType::CreatureStone, Rarity::Mythical);
    // Separate from the gold item that TestPlayer brings along; the numGold expectations here rest
    // on this one.
    ItemConfig& gold = test.AddItem("currency_gold", ItemType::Currency);
    ItemConfig& dust = test.AddItem("dust", ItemType::AbilityDust);
    // Rolls point at nested nodes in this container, and appending to a deque does not move the
    // existing elements.
    std::deque<LootNode> nodes;
};

TEST_F(LootDistribution, GuaranteedRollsSpendTheLeastNumberOfRolls) {
    LootNode& node = Node(2);
    ItemRoll(node, rare, 1, 2, 3);
    // The roll asks for three guaranteed rolls but the node has two, so two are spent: 2 * 1 = 2
    // at the least and 2 * 2 = 4 at the most.
    const auto distribution = GetLootDistribution(&node, 1);
    EXPECT_EQ(distribution.min, (LootAmount{.numRare = 2, .sum = 2}));
    EXPECT_EQ(distribution.max, (LootAmount{.numRare = 4, .sum = 4})) << "no roll is left for chance";
}

TEST_F(LootDistribution, RandomRollsTakeTheLeastAndTheMost) {
    LootNode& node = Node(1);
    ItemRoll(node, rare, 1, 2);
    ItemRoll(node, rare, 3, 5);
    ItemRoll(node, dust, 4, 6);
    // Each figure takes its own best or worst pick. A single roll can't give 5 rare gems and 6
    // dust together, yet both appear in max, so max is a bound per figure and not one possible
    // outcome.
    const auto distribution = GetLootDistribution(&node, 1);
    EXPECT_EQ(distribution.GetValue(Rarity::Rare, true), 0) << "the dust roll gives no gems";
    EXPECT_EQ(distribution.GetValue(Rarity::Rare, false), 5);
    EXPECT_EQ(distribution.max.sum, 5);
    EXPECT_EQ(distribution.min.numDust, 0);
    EXPECT_EQ(distribution.max.numDust, 6);
}

TEST_F(LootDistribution, RollsOutOfLevelOrAtTheirCapAreNotPicked) {
    LootNode& node = Node(3);
    ItemRoll(node, rare, 1, 1).maxRolls = 1;
    LootRoll& late = ItemRoll(node, rare, 9, 9);
    late.levelRangeMin = 5;
    const auto early = GetLootDistribution(&node, 1);
    EXPECT_EQ(early.max.numRare, 1) << "one pick, then the capped roll is used up";
    EXPECT_EQ(early.min.numRare, 1);
    // From level 5 the second roll counts as well. The most is three picks of it, 3 * 9 = 27. The
    // least takes the capped roll once and must then use the other twice, 1 + 9 + 9 = 19.
    const auto later = GetLootDistribution(&node, 5);
    EXPECT_EQ(later.max.numRare, 27);
    EXPECT_EQ(later.min.numRare, 1 + 9 + 9);
}

TEST_F(LootDistribution, NestedNodesAreScaledByTheirResult) {
    LootNode& inner = Node(1);
    ItemRoll(inner, rare, 1, 2, 1);
    ItemRoll(inner, gold, 10, 20, 1);
    // Guaranteed rolls spend numRollsMin, so it takes two for both the gem roll and the gold roll
    // to count. The outer result then scales each end: gems 1 * 2 to 2 * 3, gold 10 * 2 to 20 * 3.
    inner.numRollsMin = 2;
    LootNode& outer = Node(1);
    NodeRoll(outer, inner, 2, 3, 1);

    const auto distribution = GetLootDistribution(&outer, 1);
    EXPECT_EQ(distribution.min, (LootAmount{.numRare = 2, .sum = 2, .numGold = 20}));
    EXPECT_EQ(distribution.max, (LootAmount{.numRare = 6, .sum = 6, .numGold = 60}));
}

TEST_F(LootDistribution, GoldOfTheResultReplacesGoldOfItsNode) {
    LootNode& inner = Node(1);
    ItemRoll(inner, gold, 10, 10, 1);
    LootNode& outer = Node(1);
    LootRoll& roll = NodeRoll(outer, inner, 1, 1, 1);
    // The result now names gold itself as well as a node that gives 10 gold. Its own 3..4 is what
    // counts, with the node's gold neither added nor multiplied in.
    roll.result.item = &gold;
    roll.result.min = 3;
    roll.result.max = 4;
    const auto distribution = GetLootDistribution(&outer, 1);
    EXPECT_EQ(distribution.min.numGold, 3);
    EXPECT_EQ(distribution.max.numGold, 4);
}

TEST_F(LootDistribution, AGemWithoutItsOwnCountIsCountedOnce) {
    ItemConfig& uncommon = test.AddItem("uncommon", ItemType::CreatureStone, Rarity::Uncommon);
    ItemConfig& poor = test.AddItem("poor", ItemType::CreatureStone, Rarity::Poor);
    for (const ItemConfig* stone : {&mythical, &uncommon, &poor}) {
        SCOPED_TRACE(stone->id);
        LootNode& node = Node(1);
        ItemRoll(node, *stone, 2, 3, 1);
        const auto distribution = GetLootDistribution(&node, 1);
        // The roll gives 2..3 gems, so a total of 4 or 6 would mean that a gem was added both
        // under its rarity and to the sum.
        EXPECT_EQ(distribution.min.sum, 2);
        EXPECT_EQ(distribution.max.sum, 3);
        EXPECT_EQ(distribution.GetValue(Rarity::Poor, false), 3) << "Poor reads the gem total";
    }
}

TEST_F(LootDistribution, FollowsTenLevelsOfNodes) {
    LootNode* deepest = &Node(1);
    ItemRoll(*deepest, rare, 1, 1, 1);
    for (int level = 0; level < 10; ++level) {
        LootNode& parent = Node(1);
        NodeRoll(parent, *deepest, 1, 1, 1);
        // Despite its name, the pointer moves outwards: after the loop it holds nodes[10], the
        // outermost parent, and the item sits in nodes[0]. From there the path crosses eleven
        // nodes, one too many. Starting at nodes[9] it crosses ten and the item is found.
        deepest = &parent;
    }
    EXPECT_EQ(GetLootDistribution(deepest, 1).max.numRare, 0) << "the item lies eleven levels down";
    EXPECT_EQ(GetLootDistribution(&nodes[9], 1).max.numRare, 1) << "ten levels down still counts";
    EXPECT_EQ(GetLootDistribution(nullptr, 1), LootDistributionCalculator::LootDistribution());
}

}  // namespace
}  // namespace grix
