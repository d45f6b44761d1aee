/*
 * Builds small loot nodes by hand and checks three things: what LootCalculator draws from them,
 * what nodes and rewards tell about their possible drops, and whether a reported result fits its
 * rolls. Rolls refer to items and nodes by address, so the records that the fixture adds to its
 * content must stay where they are while a test adds more. Fixed seeds make the draws repeatable,
 * and most results are compared as text, such as "gold:2, gem:3, ". The last test needs no content
 * and checks how one amount is split over the rarities.
 */
#include <limits>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootCalculator.h"
#include "content/loot/Reward.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "support/TestLog.h"

namespace grix {
namespace {

class LootTest : public testing::Test {
protected:
    ItemConfig& AddItem(const std::string& id, double value = 1) {
        ItemConfig& item = content.Add(content.items, id);
        item.available = true;
        item.value = value;
        return item;
    }

    // The minimum and maximum are equal, so the number of rolls is fixed. Tests that want a range
    // change numRollsMax on the returned node.
    LootNode& AddNode(const std::string& id, int numRolls, std::vector<LootRoll> rolls) {
        LootNode& node = content.Add(content.lootNodes, id);
        node.numRollsMin = numRolls;
        node.numRollsMax = numRolls;
        node.rolls = std::move(rolls);
        return node;
    }

    // The default max of 0 is raised to min, so Of(gem, 5) gives exactly 5 and Of(gem, 1, 9) gives
    // one to nine.
    static ResultNode Of(const ItemConfig& item, int min = 1, int max = 0) {
        return {.min = min, .max = std::max(min, max), .item = &item};
    }

    // For a nested node the amount is a multiplier on what that node gives.
    static ResultNode Of(const LootNode& node, int multiplier = 1) {
        return {.min = multiplier, .max = multiplier, .lootNode = &node};
    }

    // Every call makes a new calculator with the same seed, so neither draws nor used-up caps
    // carry over from one call to the next.
    static std::string Roll(const LootNode& node, std::optional<LootCalculatorContext> context = {}, int level = 0) {
        return LootCalculator(7, std::move(context)).GenerateLoot({&node}, level).ToString();
    }

    // Must stay above gold and gem: members are initialised in the order of their declaration, and
    // those two call AddItem, which writes into content.
    GameConfig content;
    ItemConfig& gold = AddItem("gold");
    ItemConfig& gem = AddItem("gem", 10);
};

TEST_F(LootTest, DrawsInTheOrderThatTheServerDoes) {
    const LootNode& inner = AddNode("inner", 1, {{.weight = 1, .result = Of(gem, 1, 9)}});
    LootNode& outer = AddNode("outer", 2,
                              {{.weight = 3, .result = Of(gold, 10, 99)},
                               {.weight = 5, .result = {.min = 1, .max = 4, .item = &gold, .lootNode = &inner}}});
    // A maximum below the minimum counts as the minimum. The replay below draws from 2 up to but
    // not including 3, which is always 2.
    outer.numRollsMax = 0;

    for (int seed = 0; seed < 20; ++seed) {
        // The test makes the calculator's draws by hand from the same seed. One draw more, less or
        // out of place would shift all later numbers, so the totals prove the order too.
        IntBasedMersenneTwister random(seed);
        int expectedGold = 0;
        int expectedGems = 0;
        for (int left = random.Next(2, 3); left > 0; --left) {
            // The weights 3 and 5 are scaled by 100, which gives a range of 800. A draw below 300
            // picks the first roll, and the rest goes to the second.
            if (random.Next(0, 800) < 300) {
                expectedGold += random.Next(10, 100);
                continue;
            }
            const int multiplier = random.Next(1, 5);
            // These two results don't matter, but the draws must be made: the inner node's number
            // of rolls and the choice of its only roll.
            random.Next(1, 2);
            random.Next(0, 100);
            expectedGems += multiplier * random.Next(1, 10);
            // The second roll has both a node and an item. The node is rolled first with its
            // multiplier, and then the item's amount is drawn anew from the same range of 1 to 4.
            expectedGold += random.Next(1, 5);
        }

        // The null node in front must be skipped without a draw, or the totals would no longer
        // match.
        const LootResult loot = LootCalculator(seed).GenerateLoot({nullptr, &outer}, 0);
        EXPECT_EQ(loot.CountItem(&gold), expectedGold) << seed;
        EXPECT_EQ(loot.CountItem(&gem), expectedGems) << seed;
    }
}

TEST_F(LootTest, TellsWhatEachRollGaveWithTheSameDrawsAsTheLootAlone) {
    const LootNode& inner = AddNode("inner", 1, {{.weight = 1, .result = Of(gem, 1, 9)}});
    LootNode& outer = AddNode("outer", 2,
                              {{.weight = 3, .result = Of(gold, 10, 99)},
                               {.weight = 5, .result = {.min = 1, .max = 4, .item = &gold, .lootNode = &inner}}});
    outer.numRollsMax = 3;

    for (int seed = 0; seed < 20; ++seed) {
        std::optional<LootNodeResult> rolled;
        const LootResult loot = LootCalculator(seed).GenerateLoot(&outer, 0, rolled);
        // A second calculator with the same seed shows that recording the rolls takes no extra
        // draw.
        EXPECT_EQ(loot.ToString(), LootCalculator(seed).GenerateLoot({&outer}, 0).ToString()) << seed;
        ASSERT_TRUE(rolled.has_value());
        EXPECT_EQ(rolled->lootNodeId, "outer");
        EXPECT_EQ(rolled->amount, 1);
        // Each roll is its own entry, so the content's ranges hold for it, and the whole tree gives the loot.
        EXPECT_TRUE(rolled->Validate(content)) << seed;
        const LootResult gathered{.items = rolled->GatherItems()};
        EXPECT_EQ(gathered.CountItem(&gold), loot.CountItem(&gold)) << seed;
        EXPECT_EQ(gathered.CountItem(&gem), loot.CountItem(&gem)) << seed;
    }

    // A draft node gives no loot and no record of its rolls either, so the optional stays empty.
    std::optional<LootNodeResult> rolled;
    outer.draft = true;
    EXPECT_TRUE(LootCalculator(1).GenerateLoot(&outer, 0, rolled).items.empty());
    EXPECT_FALSE(rolled.has_value());
}

TEST_F(LootTest, GuaranteedRollsGoFirstAndIgnoreTheirLimit) {
    const LootRoll randomGem{.weight = 1, .result = Of(gem)};

    // The node has two rolls, and the gold's guarantee of three takes both. Nothing is left for
    // the gem's guarantee.
    EXPECT_EQ(Roll(AddNode("a", 2, {{.minRolls = 3, .result = Of(gold)}, {.minRolls = 1, .result = Of(gem)}})),
              "gold:2, ");
    // Gold gets its two guaranteed rolls despite a limit of one. It is then over that limit, so
    // the other three rolls go to the gem, although gold weighs 999 to 1.
    EXPECT_EQ(Roll(AddNode("b", 5, {randomGem, {.weight = 999, .minRolls = 2, .maxRolls = 1, .result = Of(gold)}})),
              "gold:2, gem:3, ");
}

TEST_F(LootTest, LevelsDraftsAndTheContextNarrowWhatDrops) {
    gem.itemType = ItemType::CreatureStone;
    LootNode& node = AddNode("node", 1, {{.levelRangeMin = 2, .levelRangeMax = 4, .weight = 1, .result = Of(gem)}});

    // Both ends of the level range belong to it: with 2 to 4, level 4 drops the gem while 1 and 5
    // do not.
    EXPECT_EQ(Roll(node, {}, 4), "gem:1, ");
    EXPECT_EQ(Roll(node, {}, 1), "");
    EXPECT_EQ(Roll(node, {}, 5), "");
    EXPECT_EQ(Roll(node, LootCalculatorContext{.itemWeights = {{"gem", 0}}}, 4), "");

    // A replay carries the context, and "no stones" must not come back as "all stones".
    EXPECT_EQ(Roll(node, Clone(LootCalculatorContext{.availableUnitItemIds = OrderedSet<std::string>()}), 4), "");
    EXPECT_EQ(Roll(node, Clone(LootCalculatorContext()), 4), "gem:1, ");

    node.draft = true;
    EXPECT_EQ(Roll(node, {}, 4), "");
}

TEST_F(LootTest, CapsHoldAcrossACalculatorsLife) {
    gem.maxOwned = 3;
    const LootNode& gems = AddNode("gems", 2, {{.weight = 1, .result = Of(gem, 5)}});
    // Two rolls of 5 would give ten gems, but the context leaves room for one.
    EXPECT_EQ(Roll(gems, LootCalculatorContext{.maxDroppableItemAmounts = {{{"gem", 1}}}}), "gem:1, ");

    const LootNode& coins = AddNode("coins", 1, {{.weight = 1, .result = Of(gold, 4)}});
    // One limit of 6 for gold and gems together, which the calculator keeps counting from call to
    // call.
    LootCalculator calculator(7, {}, {{.items = {"gold", "gem"}, .max = 6}});
    EXPECT_EQ(calculator.GenerateLoot({&coins}, 0).ToString(), "gold:4, ");
    // The first call used 4 of the 6. The gems come first in the list and take the last 2, so the
    // coins give nothing.
    EXPECT_EQ(calculator.GenerateLoot({&gems, &coins}, 0).ToString(), "gem:2, ");
}

TEST_F(LootTest, PityWeightsFollowTheMisses) {
    const LootRoll roll{.rollId = "pity", .weight = 9, .weights = {1, 2, 3}, .weightsStartIndex = 1, .result = Of(gem)};
    const LootCalculatorContext context{.itemWeights = {{"gem", 50}}, .lootRollStates = {{"pity", {7}}}};

    // Without a context the start index 1 picks the weight 2, and 2 times 100 is 200. The plain
    // weight of 9 isn't used when there is a list.
    EXPECT_EQ(roll.GetWeight(nullptr, false), 200);
    // Seven lies past the end of the list, so the last weight, 3, holds. The item's weight of 50
    // replaces the 100, which gives 150.
    EXPECT_EQ(roll.GetWeight(&context, false), 150);
    // Here the first weight, 1, is taken, and 1 times 50 is 50.
    EXPECT_EQ(roll.GetWeight(&context, true), 50);

    TestLog::ExpectError("Weight is larger than int max");
    // 50,000,000 times 100 is 5,000,000,000, more than an int can hold, so the weight is cut to
    // the largest int and logged.
    const LootRoll heavy{.weight = 50'000'000, .result = Of(gem)};
    EXPECT_EQ(heavy.GetWeight(nullptr, false), std::numeric_limits<int>::max());
    // Two weights at the largest int add up to more than an int holds, and the draw must still
    // pick one of them.
    EXPECT_EQ(Roll(AddNode("heavy", 1, {heavy, heavy})), "gem:1, ");
}

TEST_F(LootTest, ANodeInsideItselfRollsTenLevelsAndEndsEveryQuery) {
    LootNode& node = AddNode("loop", 2, {{.minRolls = 1, .result = Of(gold)}});
    // The node holds itself as its first roll and gold as its second. Each level spends one roll
    // on going deeper and one on gold, so ten levels give ten gold.
    node.rolls.insert(node.rolls.begin(), {.minRolls = 1, .result = Of(node)});

    TestLog::ExpectError("Over 10 deep in loot hierarchy!");
    EXPECT_EQ(Roll(node), "gold:10, ");

    TestLog::ExpectError("Circular reference in loot hierarchy at loot node: loop");
    EXPECT_EQ(node.GetItems(0, nullptr), std::vector<const ItemConfig*>{&gold});
    EXPECT_EQ(node.GetTypes(0, nullptr).size(), 1U);
    EXPECT_EQ(node.GetItem(), nullptr);
    EXPECT_TRUE(node.HasItem(&gold, true));
    EXPECT_FALSE(node.IsHidden(0, nullptr));
    EXPECT_FALSE(node.ContainsMaxOwnedItems());
    EXPECT_FALSE(node.OwnsAllMaxOwnedItems({}));
    // The visit that closes the circle adds nothing, which leaves one gold worth 1.
    EXPECT_EQ(node.GetValue(), 1);
}

TEST_F(LootTest, ANodeSharedByManyPathsIsNoCycleAndIsWalkedOnce) {
    const LootNode* node = &AddNode("leaf", 1, {{.weight = 1, .result = Of(gold)}});
    // Each level points twice at the one below, so 51 nodes make 2^50 paths to the leaf. A walk
    // that went into a node again for each path would practically never end.
    for (int level = 0; level < 50; ++level) {
        const LootRoll down{.weight = 1, .result = Of(*node)};
        node = &AddNode(std::to_string(level), 1, {down, down});
    }

    EXPECT_EQ(node->GetItem(), &gold);
    EXPECT_FALSE(node->ContainsMaxOwnedItems());
    // The value doubles at each of the 50 levels. A double holds 2^50 exactly, so the test can ask
    // for equality.
    EXPECT_EQ(node->GetValue(), static_cast<double>(int64_t{1} << 50));
}

TEST_F(LootTest, QueriesShowWhatCanDrop) {
    gem.rarity = Rarity::Epic;
    gem.maxOwned = 1;
    const LootNode& inner = AddNode("inner", 1, {{.weight = 1, .result = Of(gem)}});
    const LootNode& node = AddNode(
        "node", 3, {{.minRolls = 2, .result = Of(gold)}, {.levelRangeMin = 5, .weight = 1, .result = Of(inner)}});
    // An allowance of 0 means that the player already owns as many gems as allowed.
    const LootCalculatorContext ownsGem{.maxDroppableItemAmounts = {{{"gem", 0}}}};

    EXPECT_EQ(node.GetItems(5, nullptr), (std::vector<const ItemConfig*>{&gold, &gem}));
    EXPECT_EQ(node.GetRarities(5, nullptr), (std::vector{Rarity::Common, Rarity::Epic}));
    // The inner node starts at level 5, so at level 4 only the gold's rarity is left.
    EXPECT_EQ(node.GetRarities(4, nullptr), std::vector{Rarity::Common});
    EXPECT_EQ(node.GetNumGuaranteedRolls(0, nullptr), 2);
    // The result is the address of the roll's own record in the inner node, so the search goes
    // down into nested nodes and returns no copy.
    EXPECT_EQ(node.GetResultNodeWithItem(&gem, false), &inner.rolls[0].result);
    EXPECT_FALSE(node.HasItem(&gold, false));
    EXPECT_TRUE(inner.IsHidden(0, &ownsGem));
    EXPECT_TRUE(node.OwnsAllMaxOwnedItems(ownsGem.maxDroppableItemAmounts));
    EXPECT_FALSE(node.OwnsAllMaxOwnedItems({{{"gem", 1}}}));

    const LootNode& both = AddNode("both", 1, {{.weight = 1, .result = {.item = &gold, .lootNode = &inner}}});
    // For a roll with both an item and a node, HasItem does not report the nested gem while
    // GetResultNodeWithItem finds it. The two can't be swapped for each other.
    EXPECT_FALSE(both.HasItem(&gem, false));
    EXPECT_NE(both.GetResultNodeWithItem(&gem, false), nullptr);
}

TEST_F(LootTest, ChecksTheServersResultAgainstTheRolls) {
    const LootNode& inner = AddNode("inner", 1, {{.weight = 1, .result = Of(gem, 1, 3)}});
    AddNode("outer", 1, {{.weight = 1, .result = Of(inner, 2)}});
    // Builds the result that a server would report: the outer node holding one inner node with its
    // multiplier and number of gems.
    const auto report = [&](int multiplier, int gems) {
        const LootNodeResult nested{"inner", {{.item = &gem, .amount = gems}}, nullptr, multiplier};
        return LootNodeResult{"outer", {nested}, nullptr, 1};
    };

    // The inner node gives at most 3 gems and the outer one doubles that, so 6 is the largest
    // amount that fits.
    EXPECT_TRUE(report(2, 6).Validate(content));
    // The reported 6 already includes the multiplier, so gathering must not double it again.
    EXPECT_EQ(LootResult::GetLootString(report(2, 6).GatherItems()), "gem:6, ");

    TestLog::ExpectError("Can't find 7 'gem' in rolls");
    EXPECT_FALSE(report(2, 7).Validate(content));
    // The outer node always gives the inner one twice, so a multiplier of 3 fails on the inner
    // node itself, whatever the number of gems.
    TestLog::ExpectError("Can't find 3 'inner' in rolls");
    EXPECT_FALSE(report(3, 3).Validate(content));
}

TEST_F(LootTest, AcceptsAServerResultFromARollWhoseMaxIsBelowItsMin) {
    // Written out in full because Of would raise the max to the min.
    AddNode("node", 1, {{.weight = 1, .result = {.min = 5, .max = 1, .item = &gold}}});

    EXPECT_TRUE((LootNodeResult{"node", {{.item = &gold, .amount = 5}}, nullptr, 1}.Validate(content)));
}

TEST_F(LootTest, ARewardsNodeIsValuedOnceWithItsCapsSharedByAllRuns) {
    gem.maxOwned = 100;
    const LootNode& node = AddNode("node", 1, {{.weight = 1, .result = Of(gem)}});
    const Reward reward{.loot = Loot{.items = {{"gold", {&gold, 0.5F, 2, 4}}}}, .lootNodeReward = {{"node", &node}}};
    const LootCalculatorContext context{.maxDroppableItemAmounts = {{{"gem", 100}}}};

    // A hundred of the thousand runs drop a gem worth 10.
    EXPECT_DOUBLE_EQ(reward.GetValue(content, &context), 1.5 + 1);
    EXPECT_DOUBLE_EQ(reward.GetValue(content, nullptr), 1.5 + 1);
}

TEST_F(LootTest, AChestsTableStandsInForTheRewardsOwn) {
    gem.maxOwned = 1;
    Reward reward = *Reward::CreateFromItemAmounts({{&gem, 1}});
    EXPECT_TRUE(reward.IsDeterministic());
    EXPECT_TRUE(reward.OwnsAllMaxOwnedItems({{{"gem", 0}}}));
    // GetItem has two answers for an item that isn't there: the shared Loot::empty here, and null
    // once the reward has a chest part, as below.
    EXPECT_EQ(reward.GetItem("gold"), &Loot::empty);

    // From here on the reward has a chest part without a chest. That is enough for its own gem to
    // stop counting in every answer below.
    reward.chestReward.emplace();
    EXPECT_TRUE(reward.IsEmpty());
    EXPECT_FALSE(reward.IsDeterministic());
    EXPECT_FALSE(reward.HasGuaranteedItem(&gem));
    EXPECT_EQ(reward.GetItem("gem"), nullptr);

    reward.chestReward->chest = &content.Add(content.chests, "wood");
    EXPECT_FALSE(reward.IsEmpty());
    EXPECT_EQ(reward.ToString(), "[Reward, chestReward:[ChestReward, id: wood]]");

    reward.chestReward->upgradeChance = 0.1F;
    TestLog::ExpectError("Has upgradeChance but no upgradeChest");
    EXPECT_FALSE(reward.chestReward->Validate());
}

TEST(LootItemType, SpreadsItsAmountOverTheRarities) {
    const LootItemType type{.probability = 1, .min = 4, .max = 8, .rare = 0.25F, .epic = 0.1F};
    const double values[] = {1, 10, 100, 1000, 10000};

    // Rare and epic take 0.25 and 0.1, which leaves 0.65 for common, given here in hundredths of a
    // percent.
    EXPECT_EQ(type.GetCommonAsPercent(), 6500);
    EXPECT_EQ(type.GetMinRare(), 1);
    EXPECT_EQ(type.GetMaxRare(), 2);
    // 8 times 0.65 is 5.2, and the maximum is rounded up to 6.
    EXPECT_EQ(type.GetMaxCommon(), 6);
    // Even the top amount gives only 8 times 0.1, or 0.8 of an epic, so it is a chance of one.
    // Rare reaches 1 to 2 and isn't.
    EXPECT_TRUE(type.IsChanceOfOnOfRarity(Rarity::Epic));
    EXPECT_FALSE(type.IsChanceOfOnOfRarity(Rarity::Rare));
    EXPECT_FALSE(type.CanHandOut(Rarity::Legendary));
    // Each share is multiplied by the value of its rarity and the sum by the average amount of 6.
    // The shares are floats, so the test allows a small difference.
    EXPECT_NEAR(type.GetValue(values), (0.65 + 2.5 + 10) * 6, 1e-4);
    EXPECT_EQ(LootExtension::GetDebugString({.types = {{ItemType::Idol, type}}}),
              "Idol: 4-8\n  Rare: 25%\n  Epic: 10%\n");
    // The 0.0005 left over is small enough to count as no common share at all.
    EXPECT_EQ((LootItemType{.rare = 0.9995F}.GetCommon()), 0);
}

}  // namespace
}  // namespace grix
