/*
 * Checks the comparison between what a reward promised and what the player received. Each test
 * builds a Reward and a RewardResult by hand and runs the validator on the pair. A mismatch shows
 * up as a false return value and as an error in the log, which the test has to announce through
 * TestLog before the call. The fixture also counts the validator's failure event, so tests can
 * tell whether it was raised.
 */
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "content/items/ChestConfig.h"
#include "content/loot/LootNode.h"
#include "engine/device/DeviceClock.h"
#include "progress/rewards/LootResultValidator.h"
#include "progress/rewards/RewardResult.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNow = DateTime::FromUnixMilliseconds(1'700'000'000'000);

class LootValidation : public testing::Test, public Tracked {
protected:
    LootValidation() {
        engine::DeviceClock::Set(kNow);
        // The event is a static member of the validator and so is shared between tests, while the
        // handler writes to this fixture. The handler must not run after the fixture is gone.
        LootResultValidator::onLootValidationFailed.Subscribe(this, [this] { ++failures; });
    }

    bool Validate(const RewardResult& result, const Reward& reward) {
        // The last argument ends up at the end of the logged messages, which is why the expected
        // errors close with "- hint".
        return LootResultValidator::ValidateRewardResult(&result, &reward, nullptr, "hint");
    }

    // Fills both lists, as for a reward without a chest, where the items outside a chest are also
    // the whole of what was received.
    RewardResult Received(std::vector<ItemAmountConfig> items) {
        RewardResult result;
        result.lootResult.Add(items);
        result.everything.Add(items);
        return result;
    }

    static Reward WithLoot(Loot loot) {
        Reward reward;
        reward.loot = std::move(loot);
        return reward;
    }

    Loot GoldAndChanceOfGem() {
        Loot loot;
        loot.items["gold"] = {.item = &test.gold, .probability = 1, .min = 100, .max = 100};
        loot.items["gem"] = {.item = &gem, .probability = 0.5f, .min = 1, .max = 1};
        return loot;
    }

    // Describes the loot by item type instead of by item: any stones will do as long as their
    // number fits the range.
    static Loot Stones(int min, int max, float probability) {
        Loot loot;
        loot.types[ItemType::CreatureStone] = {.probability = probability, .min = min, .max = max};
        return loot;
    }

    TestPlayer test;
    ItemConfig& gem = test.AddItem("gem", ItemType::CreatureStone, Rarity::Common);
    // Starts at zero in each test, because the framework builds a new fixture for every one.
    int failures = 0;
};

TEST_F(LootValidation, AcceptsAChanceItemThatDidOrDidNotDrop) {
    const Reward reward = WithLoot(GoldAndChanceOfGem());
    EXPECT_TRUE(Validate(Received({{&test.gold, 100}}), reward));
    EXPECT_TRUE(Validate(Received({{&test.gold, 100}, {&gem, 1}}), reward));
    EXPECT_EQ(failures, 0);
}

TEST_F(LootValidation, FlagsACertainItemThatIsMissing) {
    TestLog::ExpectError("Failed to get loot item: 100 gold - hint");
    EXPECT_FALSE(Validate(Received({{&gem, 1}}), WithLoot(GoldAndChanceOfGem())));
    EXPECT_EQ(failures, 1);
}

TEST_F(LootValidation, ASurplusWithoutATypeEntryGoesUnreported) {
    // The reward promises 100 gold and 120 arrived. The table lists single items and has no entry
    // by type, and the check passes.
    EXPECT_TRUE(Validate(Received({{&test.gold, 120}}), WithLoot(GoldAndChanceOfGem())));
}

TEST_F(LootValidation, ChecksTheCountOfATypeAgainstItsRange) {
    // The range is 3..3 throughout, so only the probability differs between the rows. A certain
    // entry demands exactly 3, while a chance of 0.5 also allows 0. Two gems fail in both cases,
    // since a drop gives the full count or nothing.
    const struct {
        int gems;
        float probability;
        const char* error;
    } cases[] = {
        {3, 1, nullptr},
        {2, 1, "Expected: 3 CreatureStone(s) got 2 - hint"},
        {0, 1, "Expected: 3 CreatureStone(s) got 0 - hint"},
        {0, 0.5f, nullptr},
        {2, 0.5f, "Expected: 0 or 3 CreatureStone(s) got 2 - hint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems);
        if (c.error != nullptr) {
            TestLog::ExpectError(c.error);
        }
        // For zero gems the list is left empty instead of holding an entry with amount 0.
        RewardResult result = c.gems > 0 ? Received({{&gem, c.gems}}) : Received({});
        EXPECT_EQ(Validate(result, WithLoot(Stones(3, 3, c.probability))), c.error == nullptr);
    }
}

TEST_F(LootValidation, ChecksRaritiesAndTheGemFilter) {
    Loot loot = Stones(2, 3, 1);
    loot.types[ItemType::CreatureStone].rare = 1;
    ItemConfig& rareA = test.AddItem("rare_a", ItemType::CreatureStone, Rarity::Rare);
    ItemConfig& rareB = test.AddItem("rare_b", ItemType::CreatureStone, Rarity::Rare);
    Reward reward = WithLoot(loot);
    reward.filteredGems = {{.item = &rareA, .explicitFilter = true}};

    EXPECT_TRUE(Validate(Received({{&rareA, 2}}), reward));
    TestLog::ExpectError("Got rare gem that is not part of the filter: 2 rare_b - hint");
    // Two rare stones satisfy both the count and the rarity, so the filter alone rejects them. In
    // the next case the total of two is within 2..3, but only one of them is rare.
    EXPECT_FALSE(Validate(Received({{&rareB, 2}}), reward));
    TestLog::ExpectError("Expected: 2-3 Rare CreatureStone(s) got 1 - hint");
    EXPECT_FALSE(Validate(Received({{&rareA, 1}, {&gem, 1}}), reward));
}

TEST_F(LootValidation, ALootNodeRewardIsLeftToItsOwnCheck) {
    Reward reward = WithLoot(GoldAndChanceOfGem());
    reward.lootNodeReward.emplace().lootNodeId = "node";
    // Nothing was received although the table promises 100 certain gold. Naming a loot node in the
    // reward is enough to skip that comparison.
    EXPECT_TRUE(Validate(Received({}), reward));
}

TEST_F(LootValidation, ComparesTheChestChainWithTheChestReward) {
    ChestConfig& common = test.content.Add(test.content.chests, "common");
    ChestConfig& epic = test.content.Add(test.content.chests, "epic");
    Reward reward;
    reward.chestReward.emplace().chest = &common;
    reward.chestReward->loot = Loot::CreateFromItemAmounts({{&test.gold, 10}});

    RewardResult result;
    result.chestResult = std::make_shared<ChestResult>();
    result.chestResult->chest = &common;
    result.chestResult->upgradedChest = std::make_shared<ChestResult>();
    result.chestResult->upgradedChest->chest = &epic;
    // The loot hangs on the last link of the chain, the chest the player ends up with.
    result.chestResult->upgradedChest->containedLoot.emplace().Add(&test.gold, 10);
    TestLog::ExpectError("Expected no chest upgrade, got chest upgrade for: common - hint");
    EXPECT_FALSE(Validate(result, reward));

    // Copied before the upgrade fields are set, so the upgraded chest has the same 10 gold but no
    // further upgrade of its own.
    auto upgrade = std::make_shared<ChestReward>(*reward.chestReward);
    upgrade->chest = &epic;
    reward.chestReward->upgradeChance = 0.5f;
    reward.chestReward->upgradeChest = upgrade;
    EXPECT_TRUE(Validate(result, reward));

    TestLog::ExpectError("Expected chest, got no chest. - hint");
    EXPECT_FALSE(Validate(RewardResult(), reward));
}

TEST_F(LootValidation, ChecksTheDraftsAndCountsTheirFirstItem) {
    ChestConfig& draftChest = test.content.Add(test.content.chests, "draft");
    Reward reward;
    reward.chestReward.emplace().chest = &draftChest;
    reward.chestReward->draft = true;
    reward.chestReward->loot = Stones(1, 1, 1);

    RewardResult result;
    result.chestResult = std::make_shared<ChestResult>();
    result.chestResult->chest = &draftChest;
    // The two gems are alternatives to choose from. Only the first item counts towards the
    // promised single stone; adding both would give 2 and fail.
    result.chestResult->drafts = {{.numChoices = 1, .items = {{&gem, 1}, {&gem, 1}}}};
    EXPECT_TRUE(Validate(result, reward));

    // The first item is still one gem, so the count fits and the unequal amounts are the sole
    // reason to fail.
    result.chestResult->drafts = {{.numChoices = 1, .items = {{&gem, 1}, {&gem, 2}}}};
    TestLog::ExpectError("Draft contained different amounts - hint");
    EXPECT_FALSE(Validate(result, reward));

    const LootResultValidator validator("hint", nullptr);
    ChestDraft zero{.numChoices = 1, .items = {{&gem, 1}}};
    zero.items[0].amount = 0;
    TestLog::ExpectError("Draft contained 0 amount - hint");
    EXPECT_FALSE(validator.ValidateDraft(zero, kNow));
}

TEST_F(LootValidation, ReportsEachSideOfADiscrepancy) {
    TestLog::ExpectError("Loot discrepancy server had 2 more than client of gold - battle");
    TestLog::ExpectError("Loot discrepancy client had 2 more than server of gem - battle");
    // The client's list comes first and the server's second. One call reports both differences, so
    // it does not stop at the first.
    EXPECT_FALSE(LootResultValidator::ValidateItems({{&test.gold, 10}, {&gem, 2}}, {{&test.gold, 12}}, "battle"));
    // Amounts of the same item are summed before comparing: 4 + 6 equals 10.
    EXPECT_TRUE(LootResultValidator::ValidateItems({{&test.gold, 10}}, {{&test.gold, 4}, {&test.gold, 6}}, "battle"));
    // ValidateItems logs its findings but does not raise the failure event, even when it returns
    // false.
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace grix
