/*
 * Checks how the possible and guaranteed contents of loot nodes and rewards are collected, capped,
 * sorted and filtered. The fixture builds nodes and rolls by hand, and the tests pass them to the
 * content calculators either directly or through a Reward. Guaranteed entries are compared as one
 * line of text, while possible items are compared by position, so those checks depend on the sort
 * order too.
 */
#include <deque>

#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"
#include "content/loot/Reward.h"
#include "progress/rewards/LootVisualization.h"
#include "progress/rewards/RewardContentCalculator.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

using LootNodeContentCalculator::Filter;

class LootContents : public testing::Test {
protected:
    LootNode& Node(int numRollsMin, int numRollsMax) {
        LootNode& node = nodes.emplace_back();
        node.id = "node" + std::to_string(nodes.size());
        node.numRollsMin = numRollsMin;
        node.numRollsMax = numRollsMax;
        return node;
    }

    // Uses the same number for both ends of the range, so any spread in a result comes from the
    // picks and not from the roll. The roll stores the address of the item, which must outlive the
    // node.
    static LootRoll& ItemRoll(LootNode& node, const ItemConfig& item, int amount, int weight, int minRolls = 0) {
        LootRoll& roll = node.rolls.emplace_back();
        roll.weight = weight;
        roll.minRolls = minRolls;
        roll.result = {.min = amount, .max = amount, .item = &item};
        return roll;
    }

    // Writes a separator after the last entry too, so expected texts end in a comma and a space.
    // Entries appear in the container's own order.
    static std::string Guaranteed(const LootContent& content) {
        std::string text;
        for (const auto& [id, entry] : content.guaranteedItems) {
            text += fmt::format("{} {}..{}, ", id, entry.min, entry.max);
        }
        return text;
    }

    TestPlayer test;
    // Members are initialised in declaration order, so this must stay below test, which it calls.
    ItemConfig& stone = test.AddItem("stone", ItemType::CreatureStone, Rarity::Mythical);
    // A deque keeps references to its elements valid while more are appended at the end, so tests
    // can hold several results of Node at once. A vector could move them.
    std::deque<LootNode> nodes;
};

TEST_F(LootContents, GuaranteedEntriesAddUpToTheirCap) {
    LootContent content;
    content.AddGuaranteed(&test.gold, 1, 2, -1);
    content.AddGuaranteed(&test.gold, 3, 4, -1);
    EXPECT_EQ(Guaranteed(content), "gold 4..6, ");

    // The cap applies to the sum: 1 + 3 = 4 stays, 2 + 4 = 6 is cut to 5. With -1 there is no cap.
    // A cap of 0 or an amount of 0..0 leaves no entry, so gems and keys are missing from the text.
    LootContent capped;
    capped.AddGuaranteed(&test.gold, 1, 2, 5);
    capped.AddGuaranteed(&test.gold, 3, 4, 5);
    capped.AddGuaranteed(&test.gems, 1, 1, 0);
    capped.AddGuaranteed(&test.keys, 0, 0, -1);
    EXPECT_EQ(Guaranteed(capped), "gold 4..5, ");
}

TEST_F(LootContents, SortsByDisplayRankThenAmounts) {
    ItemConfig& token = test.AddItem("token", ItemType::Currency);
    test.content.standardItems.chestTokenMain = &token;
    ItemConfig& eventCoin = test.AddItem("coin", ItemType::Currency);
    eventCoin.allTags = {"eventcurrency"};
    ItemConfig& idol = test.AddItem("idol", ItemType::Idol, Rarity::Legendary);

    EXPECT_EQ(LootContent::GetItemSort(test.content, &stone), 618);
    EXPECT_EQ(LootContent::GetItemSort(test.content, &idol), 517);
    // The stone is listed twice with different amounts to reach the tie-break: at equal rank the
    // larger amount comes first. The stone's 618 also puts it ahead of the idol's 517.
    std::vector<ItemMinMax> items{{&test.gold, 1, 1}, {&token, 1, 1}, {&idol, 1, 1},
                                  {&eventCoin, 1, 1}, {&stone, 1, 1}, {&stone, 2, 2}};
    LootContent::SortItemList(items, test.content);
    std::vector<std::string> order;
    for (const ItemMinMax& entry : items) {
        order.push_back(fmt::format("{}:{}", entry.item->id, entry.min));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"coin:1", "stone:2", "stone:1", "idol:1", "token:1", "gold:1"}));
}

TEST_F(LootContents, DividesRoundingUp) {
    const struct {
        int numerator;
        int denominator;
        int quotient;
    } cases[] = {{0, 2, 1}, {0, 1, 0}, {7, 3, 3}, {6, 3, 2}, {5, 0, 0}, {5, -2, 0}};
    // The expected values follow (n - 1) / d + 1 with truncating division: 7/3 gives 6/3 + 1 = 3,
    // 0/2 gives 0 + 1 = 1, and 0/1 gives -1 + 1 = 0. A denominator of zero or below gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}/{}", c.numerator, c.denominator));
        EXPECT_EQ(LootVisualization::IntDivideCeil(c.numerator, c.denominator), c.quotient);
    }
}

TEST_F(LootContents, RandomPicksAddWhatTheWorstRollGives) {
    LootNode& node = Node(3, 3);
    ItemRoll(node, test.gold, 10, 0, 1);
    ItemRoll(node, test.gold, 5, 5);
    // One of the three rolls goes to the guaranteed 10 gold. The other two can only land on the 5
    // gold roll, so the total is 10 + 2 * 5 = 20. Once gems can be picked, both may miss the gold
    // and only 10 remains certain.
    const LootContent content = LootNodeContentCalculator::GetContent(&node, 1, nullptr, 1, 1, Filter::ShowAll, false);
    EXPECT_EQ(Guaranteed(content), "gold 20..20, ");

    ItemRoll(node, test.gems, 1, 5);
    const LootContent withGems = LootNodeContentCalculator::GetContent(&node, 1, nullptr, 1, 1, Filter::ShowAll, false);
    EXPECT_EQ(Guaranteed(withGems), "gold 10..10, ") << "a pick may fall on the gems";
}

TEST_F(LootContents, TheFilterSplitsDraftNodesOff) {
    LootNode& draft = Node(1, 1);
    draft.draft = true;
    ItemRoll(draft, stone, 2, 1, 1);
    Reward reward;
    reward.lootNodeReward.emplace().lootNode = &draft;
    reward.loot = Loot::CreateFromItemAmounts({{&test.gold, 50}});

    // The gold from the reward's own table is listed under both filters; the filter decides only
    // whether the draft node's stone joins it.
    const auto notDraft = RewardContentCalculator::GetContent(test.content, reward, 1, nullptr, Filter::NotDraft);
    ASSERT_EQ(notDraft.possibleItems.size(), 1u);
    EXPECT_EQ(notDraft.possibleItems[0].item, &test.gold);

    const auto onlyDraft = RewardContentCalculator::GetContent(test.content, reward, 1, nullptr, Filter::Draft);
    ASSERT_EQ(onlyDraft.possibleItems.size(), 2u);
    EXPECT_EQ(onlyDraft.possibleItems[0].item, &stone) << "sorted by rank";
    EXPECT_EQ(Guaranteed(onlyDraft), "stone 2..2, gold 50..50, ");
}

TEST_F(LootContents, ATypeEntryListsEveryAvailableItemOfIt) {
    // Matches the entry in type and rarity, so availability is the one thing that keeps it out of
    // the list.
    ItemConfig& locked = test.AddItem("locked", ItemType::CreatureStone, Rarity::Mythical);
    locked.available = false;
    Reward reward;
    LootItemType& stones = reward.loot.emplace().types[ItemType::CreatureStone];
    stones = {.probability = 1, .min = 4, .max = 4, .mythical = 1};
    const auto content = RewardContentCalculator::GetContent(test.content, reward, 1, nullptr, Filter::ShowAll);
    ASSERT_EQ(content.possibleItems.size(), 1u);
    EXPECT_EQ(content.possibleItems[0].item, &stone);
    EXPECT_EQ(content.possibleItems[0].max, 4);
}

}  // namespace
}  // namespace grix
