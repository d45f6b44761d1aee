/*
 * Checks how a loot node is turned into the rolls and chances shown to the player. Each test
 * builds a node, asks for its visualization through Show, and looks at the two lists that come
 * back: guaranteed rolls and random rolls. A loot table, limits on what may still drop and several
 * openings are optional inputs, and each is covered by a test of its own.
 */
#include <deque>

#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/LootNode.h"
#include "progress/rewards/LootVisualization.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class LootVisualizations : public testing::Test {
protected:
    LootNode& Node(int numRollsMin, int numRollsMax) {
        LootNode& node = nodes.emplace_back();
        node.id = "node" + std::to_string(nodes.size());
        node.numRollsMin = numRollsMin;
        node.numRollsMax = numRollsMax;
        return node;
    }

    // Gives exactly one of the item; tests that need another range change the returned roll's
    // result.
    static LootRoll& ItemRoll(LootNode& node, const ItemConfig& item, int weight, int minRolls = 0) {
        LootRoll& roll = node.rolls.emplace_back();
        roll.weight = weight;
        roll.minRolls = minRolls;
        roll.result = {.min = 1, .max = 1, .item = &item};
        return roll;
    }

    std::shared_ptr<LootNodeVisualization> Show(const LootNode& node, const Loot* loot = nullptr,
                                                const LootCalculatorContext* context = nullptr, int openings = 1) {
        return LootVisualization::GetVisualization(&node, loot, 1, context, openings);
    }

    TestPlayer test;
    ItemConfig& a = test.AddItem("a");
    ItemConfig& b = test.AddItem("b");
    // Tests keep references to several nodes, and nested rolls point at them; appending to a deque
    // leaves both valid.
    std::deque<LootNode> nodes;
};

TEST_F(LootVisualizations, RollsByChanceShareOnePick) {
    LootNode& node = Node(1, 1);
    ItemRoll(node, a, 3);
    ItemRoll(node, b, 1);
    const auto shown = Show(node);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->guaranteedRolls.empty());
    ASSERT_EQ(shown->randomRolls.size(), 2u);
    EXPECT_EQ(shown->minRandomRolls, 1);
    EXPECT_EQ(shown->maxRandomRolls, 1);
    // The single pick is shared out by weight: 3 / (3 + 1) = 0.75 and 1 / (3 + 1) = 0.25. That is
    // why the two shares add up to 1.
    EXPECT_FLOAT_EQ(shown->randomRolls[0].chances.percentage, 0.75f);
    EXPECT_FLOAT_EQ(shown->randomRolls[1].baseChances.percentage, 0.25f);
    EXPECT_FLOAT_EQ(shown->sumRandomVisualPercentages, 1.0f);
    EXPECT_FLOAT_EQ(shown->sumRandomVisualBasePercentages, 1.0f);
    EXPECT_FLOAT_EQ(shown->randomRolls[0].averageChances.percentage, 0.75f) << "one opening averages nothing";
}

TEST_F(LootVisualizations, ACertainRollIsGuaranteed) {
    LootNode& node = Node(1, 1);
    // The one guaranteed roll uses up the node's only roll, so nothing is left to pick at random.
    ItemRoll(node, a, 1, 1);
    const auto shown = Show(node);
    ASSERT_EQ(shown->guaranteedRolls.size(), 1u);
    EXPECT_EQ(shown->guaranteedRolls[0].item, &a);
    EXPECT_TRUE(shown->randomRolls.empty());
}

TEST_F(LootVisualizations, FoldsANestedNodeOfOneSurePick) {
    LootNode& inner = Node(1, 1);
    ItemRoll(inner, b, 1).result.max = 3;
    LootNode& outer = Node(1, 1);
    ItemRoll(outer, a, 1);
    LootRoll& nested = outer.rolls.emplace_back();
    nested.weight = 1;
    nested.result = {.lootNodeId = inner.id, .lootNode = &inner};

    // The inner node has one roll and picks once, so its outcome is known and its item takes the
    // node's place. The chance still comes from the outer weights, 1 / (1 + 1) = 0.5.
    const auto shown = Show(outer);
    ASSERT_EQ(shown->randomRolls.size(), 2u);
    const LootRollVisualization& folded = shown->randomRolls[1];
    EXPECT_EQ(folded.lootNode, nullptr) << "the pick inside is certain";
    EXPECT_EQ(folded.item, &b);
    EXPECT_EQ(folded.max, 3);
    EXPECT_FLOAT_EQ(folded.chances.percentage, 0.5f);
}

TEST_F(LootVisualizations, ShowsTheTableBesideTheNode) {
    Loot loot;
    loot.items["a"] = {.item = &a, .probability = 0.5f, .min = 2, .max = 4};
    LootNode& node = Node(1, 1);
    ItemRoll(node, b, 1, 1);
    // Entries of the table come before those of the node. The table's item drops half the time, so
    // it is listed with 0..4 instead of 2..4.
    const auto shown = Show(node, &loot);
    ASSERT_EQ(shown->guaranteedRolls.size(), 2u);
    EXPECT_EQ(shown->guaranteedRolls[0].item, &a);
    EXPECT_EQ(shown->guaranteedRolls[0].min, 0) << "a chance item is not certain";
    EXPECT_EQ(shown->guaranteedRolls[0].max, 4);
}

TEST_F(LootVisualizations, CapsItemsThatThePlayerMayOwnOnlySoMuchOf) {
    a.maxOwned = 10;
    LootNode& node = Node(1, 4);
    // Replaces the whole result, so the item has to be named again.
    ItemRoll(node, a, 1).result = {.min = 2, .max = 3, .item = &a};
    ItemRoll(node, b, 1);
    LootCalculatorContext context;
    context.maxDroppableItemAmounts.canDropAmount.insert_or_assign("a", 5);

    const auto shown = Show(node, nullptr, &context);
    ASSERT_EQ(shown->randomRolls.size(), 2u);
    const LootRollVisualization& capped = shown->randomRolls[0];
    EXPECT_EQ(capped.min, 2);
    EXPECT_EQ(capped.max, 3);
    // Five more may drop and a roll gives at least 2, so 5 / 2 rounded up makes 3 rolls. The limit
    // comes from the context, not from maxOwned itself, and the amounts per roll stay at 2..3.
    EXPECT_EQ(capped.maxRolls, 3);
    EXPECT_EQ(shown->maxRandomRolls, 4) << "the other roll has no cap";
}

TEST_F(LootVisualizations, AveragesOverSeveralOpeningsTheSameEveryTime) {
    LootNode& node = Node(1, 1);
    LootRoll& pity = ItemRoll(node, a, 0);
    // The weight grows from step to step as the roll keeps missing, so over ten openings its
    // average chance lies above that of the first.
    pity.weights = {10, 30, 60};
    ItemRoll(node, b, 90).normalize = true;

    const auto first = Show(node, nullptr, nullptr, 10);
    const auto again = Show(node, nullptr, nullptr, 10);
    const float average = first->randomRolls[0].averageChances.percentage;
    EXPECT_GT(average, first->randomRolls[0].chances.percentage) << "misses raise the pity roll";
    // Two separate calls must agree, so the average may not depend on a random state that moves on
    // between them.
    EXPECT_FLOAT_EQ(average, again->randomRolls[0].averageChances.percentage);
    // Each opening has one pick for the two rolls, so their averages share 1; the tolerance allows
    // for float rounding.
    EXPECT_NEAR(average + first->randomRolls[1].averageChances.percentage, 1.0f, 1e-5);
}

}  // namespace
}  // namespace grix
