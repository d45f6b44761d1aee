/*
 * Checks how reward results come into being: parsed from a server record, worked out locally from
 * a reward, or merged from several results. RewardParsing turns JSON into a result and looks at
 * chests, drafts, inbox entries and loot state. OfflineRewards and Merging build on its player and
 * fixed clock but skip the JSON. The item lists are compared through their text form, so the order
 * of entries matters as well as the amounts.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "engine/device/DeviceClock.h"
#include "messages/common/RewardResultDto.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResultParser.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

// The same count of milliseconds stands as text in the createdOn test; the two must change
// together.
const DateTime kNow = DateTime::FromUnixMilliseconds(1'700'000'000'000);

class RewardParsing : public testing::Test {
protected:
    // The member initialisers run before this body, so the stone is already in the content when
    // Bind is called, and so are the two chests added just above it.
    RewardParsing() {
        engine::DeviceClock::Set(kNow);
        test.content.Add(test.content.chests, "chest_a");
        test.content.Add(test.content.chests, "chest_b");
        test.Bind();
    }

    // Gives null when the record holds nothing to show. The text "test" names the source and
    // reappears in the logged errors.
    std::shared_ptr<RewardResult> Parse(std::string_view json, bool delayed = false, const Reward* reward = nullptr) {
        const auto dto = FromJson<RewardResultDto>(json);
        return RewardResultParser::ToRewardResult(&dto, reward, test.content, test.player.items, 1, delayed, "test",
                                                  nullptr);
    }

    // Walks from the first chest through each upgrade to the last. A link without a chest config
    // is written as "?", so it shows up in the comparison instead of being dropped.
    static std::vector<std::string> ChestChain(const RewardResult& result) {
        std::vector<std::string> ids;
        for (const ChestResult* link = result.chestResult.get(); link != nullptr; link = link->upgradedChest.get()) {
            ids.push_back(link->chest != nullptr ? link->chest->id : "?");
        }
        return ids;
    }

    TestPlayer test;
    ItemConfig& stone = test.AddItem("stone", ItemType::CreatureStone, Rarity::Rare);
};

TEST_F(RewardParsing, PlacesServerItemsInsideTheChestOrBeside) {
    // With a chest, the other items join the chest's loot and nothing is left outside: 10 + 5 = 15
    // gold. An empty id later in the chain is skipped, but an empty first id means no chest at
    // all. Chest items without a chest appear in everything but neither outside nor in a chest.
    // Items with an unknown id are dropped.
    const struct {
        std::string_view name;
        std::string_view json;
        std::vector<std::string> chain;
        std::string everything;
        std::string outside;
        std::string inChest;
    } cases[] = {
        {"chest with other items",
         R"({"chests":["chest_a"],"chestItems":[{"itemId":"gold","amount":10}],
             "otherItems":[{"itemId":"stone","amount":2},{"itemId":"gold","amount":5}]})",
         {"chest_a"},
         "gold:15, stone:2, ",
         "",
         "gold:15, stone:2, "},
        {"upgrade chain skips empty ids",
         R"({"chests":["chest_a","","chest_b"],"chestItems":[{"itemId":"stone","amount":1}]})",
         {"chest_a", "chest_b"},
         "stone:1, ",
         "",
         "stone:1, "},
        {"empty first id means no chest",
         R"({"chests":["","chest_b"],"chestItems":[{"itemId":"gold","amount":3}]})",
         {},
         "gold:3, ",
         "",
         ""},
        {"chest items without chests", R"({"chestItems":[{"itemId":"gold","amount":3}]})", {}, "gold:3, ", "", ""},
        {"items only",
         R"({"otherItems":[{"itemId":"gold","amount":4},{"itemId":"unknown","amount":9}]})",
         {},
         "gold:4, ",
         "gold:4, ",
         ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<RewardResult> result = Parse(c.json);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(ChestChain(*result), c.chain);
        EXPECT_EQ(result->everything.ToString(), c.everything);
        EXPECT_EQ(result->lootResult.ToString(), c.outside);
        const std::shared_ptr<ChestResult> finalChest = result->GetFinalChestResult();
        // No final chest and a chest without loot both read as an empty text, so rows without a
        // chest can share the comparison.
        EXPECT_EQ(finalChest != nullptr && finalChest->containedLoot ? finalChest->containedLoot->ToString() : "",
                  c.inChest);
        if (result->chestResult != nullptr) {
            EXPECT_FALSE(result->chestResult->upgradedChest != nullptr && result->chestResult->containedLoot)
                << "only the last link holds the loot";
        }
    }
}

TEST_F(RewardParsing, GivesNothingForARecordWithOnlyALootNodeResult) {
    // A loot node result on its own gives no RewardResult, just like an empty record or a null
    // one.
    EXPECT_EQ(Parse(R"({"lootNodeResult":{"lootNodeId":"node","amount":1}})"), nullptr);
    EXPECT_EQ(Parse("{}"), nullptr);
    EXPECT_EQ(RewardResultParser::ToRewardResult(nullptr, nullptr, test.content, test.player.items, 1, false, "", {}),
              nullptr);
}

TEST_F(RewardParsing, DelayedResultsKeepTheServersInboxEntry) {
    // The record names an inbox entry, so its id is kept and the result counts as synced even
    // though it is delayed. Without one, a local id starting with "delayed" is made up and the
    // type becomes Local.
    const auto server = Parse(R"({"inboxItemId":"inbox_7","otherItems":[{"itemId":"gold","amount":1}]})", true);
    EXPECT_EQ(server->inboxItemId, "inbox_7");
    EXPECT_EQ(server->inboxType, InboxItemType::Loot);
    EXPECT_TRUE(server->IsSynced());

    const auto local = Parse(R"({"otherItems":[{"itemId":"gold","amount":1}]})", true);
    EXPECT_TRUE(local->inboxItemId.starts_with("delayed"));
    EXPECT_EQ(local->inboxType, InboxItemType::Local);
    EXPECT_TRUE(local->IsDelayed());

    const auto immediate = Parse(R"({"otherItems":[{"itemId":"gold","amount":1}]})", false);
    EXPECT_TRUE(immediate->IsImmediate());
}

TEST_F(RewardParsing, ReadsTheCreationTimeAndRefusesText) {
    const auto result = Parse(R"({"createdOn":"1700000000000","otherItems":[{"itemId":"gold","amount":1}]})");
    EXPECT_EQ(result->createdOn, kNow);
    // Text that is not a number is not replaced by a default time; the exception reaches the
    // caller.
    EXPECT_THROW(Parse(R"({"createdOn":"soon","otherItems":[{"itemId":"gold","amount":1}]})"), std::invalid_argument);
}

TEST_F(RewardParsing, ReadsDraftsLootStateAndTheChestSizeOfTheReward) {
    Reward reward;
    // The record says nothing about the size, so it comes from the reward and is set on both links
    // of the chain, not just on the first.
    reward.chestReward.emplace().rewardSize = 4;
    reward.chestReward->draft = true;
    const auto result = Parse(R"({"chests":["chest_a","chest_b"],"canMerge":true,
        "drafts":[{"numChoices":1,"items":[{"itemId":"stone","amount":2},{"itemId":"gold","amount":2}]}],
        "lootState":{"rolls":{"roll_1":{"numMisses":3}}},"properties":{"multiChestOpening":"true"}})",
                              false, &reward);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsDraftChest());
    EXPECT_TRUE(result->HasAnyContent()) << "a draft chest has content without items";
    EXPECT_EQ(result->chestResult->rewardSize, 4);
    EXPECT_EQ(result->chestResult->upgradedChest->rewardSize, 4);
    ASSERT_EQ(result->GetFinalChestResult()->drafts.size(), 1u);
    EXPECT_EQ(result->GetFinalChestResult()->drafts[0].items.size(), 2u);
    // Stops the test here if there is no loot state, since the next line dereferences it.
    ASSERT_TRUE(result->lootState);
    EXPECT_EQ(result->lootState->at("roll_1").numMisses, 3);
    EXPECT_TRUE(result->IsMultiChestOpening());
    // The record itself sets canMerge to true, so this shows that the loot state overrides the
    // flag.
    EXPECT_FALSE(result->CanMerge()) << "a loot state keeps it apart";
}

TEST_F(RewardParsing, LogsModifiersThatNoScheduleExpects) {
    Reward reward;
    TestLog::ExpectError("RewardResult contains rewardModifiers, expected null for: test");
    // The result is ignored; what counts is the error expected above, which has to be announced
    // before parsing.
    Parse(R"({"rewardModifiers":[{"type":"Multiply","weightPercentage":200}]})", false, &reward);
}

class OfflineRewards : public RewardParsing {
protected:
    // The upper end is always min + 5, so a result that shows exactly min proves that the lower
    // end was taken and not a random amount. The reward stores the address of the item.
    static void Give(Reward& reward, const ItemConfig& item, int min, float probability = 1) {
        if (!reward.loot) {
            reward.loot.emplace();
        }
        reward.loot->items[item.id] = {.item = &item, .probability = probability, .min = min, .max = min + 5};
    }
};

TEST_F(OfflineRewards, MultiplyingTakesTheOwnTableAlone) {
    Reward reward;
    Give(reward, test.gold, 10);
    Give(reward, stone, 2, 0.5f);
    reward.chestReward.emplace().loot = Loot::CreateFromItemAmounts({{&test.gems, 100}});

    // Takes the lower end times three: 10 * 3 = 30 and 2 * 3 = 6. The stone counts in full despite
    // its chance of 0.5, and the chest with its 100 gems is left out.
    const auto result = RewardResultParser::MultiplyReward(&reward, 3, false);
    EXPECT_EQ(result->lootResult.ToString(), "gold:30, stone:6, ");
    EXPECT_EQ(result->everything.ToString(), "gold:30, stone:6, ");
    EXPECT_EQ(result->chestResult, nullptr);
}

TEST_F(OfflineRewards, ClampsWhatThePlayerMayOwnOnlySoMuchOf) {
    ItemConfig& crown = test.AddItem("crown");
    crown.maxOwned = 1;
    ItemConfig& ring = test.AddItem("ring");
    ring.maxOwned = 5;
    test.player.items.AddItem(crown.id, 1, true);
    test.player.items.AddItem(ring.id, 3, true);

    Reward reward;
    Give(reward, crown, 1);
    Give(reward, ring, 4);
    Give(reward, test.gold, 7);
    // The crown is already owned up to its limit of 1 and disappears from the result. Of the ring,
    // 5 - 3 = 2 may still be added, so 4 becomes 2. Gold passes through in full. Both lists must
    // be clamped alike.
    const auto result = RewardResultParser::GetRewardResultFromOfflineReward(test.player.items, &reward, false);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->everything.ToString(), "ring:2, gold:7, ");
    EXPECT_EQ(result->lootResult.ToString(), "ring:2, gold:7, ");
    EXPECT_EQ(result->createdOn, kNow);
}

TEST_F(OfflineRewards, PutsTheOwnLootIntoTheChest) {
    Reward reward;
    Give(reward, test.gold, 10);
    ChestReward& chest = reward.chestReward.emplace();
    chest.chest = test.content.GetChest("chest_a");
    chest.rewardSize = 2;
    chest.loot = Loot::CreateFromItemAmounts({{&stone, 3}});

    const auto result = RewardResultParser::GetRewardResultFromOfflineReward(test.player.items, &reward, false);
    // The chest's own loot comes first and the reward's gold is appended to it. Nothing stays
    // outside the chest, so lootResult is empty while everything still lists both.
    EXPECT_EQ(result->chestResult->containedLoot->ToString(), "stone:3, gold:10, ");
    EXPECT_TRUE(result->lootResult.items.empty());
    EXPECT_EQ(result->everything.ToString(), "stone:3, gold:10, ");
    EXPECT_EQ(result->chestResult->rewardSize, 2);
}

TEST_F(OfflineRewards, GivesNothingForAnEmptyRewardAndKeepsListsParallel) {
    const auto empty = std::make_shared<Reward>();
    auto gold = std::make_shared<Reward>();
    Give(*gold, test.gold, 10);

    const auto parallel =
        RewardResultParser::GetRewardResultFromOfflineRewards(test.player.items, {empty, gold}, false, false);
    ASSERT_EQ(parallel.size(), 2u);
    EXPECT_EQ(parallel[0], nullptr);
    EXPECT_EQ(parallel[1]->everything.ToString(), "gold:10, ");

    const auto merged =
        RewardResultParser::GetRewardResultFromOfflineRewards(test.player.items, {gold, empty, gold}, true, false);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]->everything.ToString(), "gold:20, ");
}

class Merging : public RewardParsing {
protected:
    // Two results from here differ only in inbox id and gold, which does not keep them apart. A
    // test can therefore set one more field and blame a refusal on that field.
    std::shared_ptr<RewardResult> Mergeable(const std::string& inboxItemId, int gold) {
        auto result = std::make_shared<RewardResult>();
        result->inboxItemId = inboxItemId;
        result->canMerge = true;
        result->lootResult.Add(&test.gold, gold);
        result->everything.Add(&test.gold, gold);
        return result;
    }
};

TEST_F(Merging, TheEarliestOfEachGroupAbsorbsTheLaterOnes) {
    RewardResultParser::Results results{Mergeable("a", 1), Mergeable("b", 2), Mergeable("c", 4)};
    // The link puts the second result in a group of its own, so the third is merged past it into
    // the first: 1 + 4 = 5 gold.
    results[1]->link = "https://example.com";
    results[2]->mergedInboxItemIds = {"c0"};

    RewardResultParser::MergeRewardResults(results, false);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->inboxItemId, "a");
    EXPECT_EQ(results[0]->everything.ToString(), "gold:5, ");
    // The absorbed result's own id comes first, followed by the ids it had absorbed earlier, so no
    // inbox entry is lost over repeated merges.
    EXPECT_EQ(results[0]->mergedInboxItemIds, (std::vector<std::string>{"c", "c0"}));
    EXPECT_EQ(results[0]->amountBeforeMerge, 1) << "only chests count merges";
    EXPECT_EQ(results[1]->inboxItemId, "b");
}

TEST_F(Merging, RefusesDifferentTimesEventsAndKinds) {
    const auto earlier = Mergeable("a", 1);
    auto other = Mergeable("b", 1);
    other->createdOn = kNow;
    // The first argument is merged into the second. On refusal the call returns false.
    EXPECT_FALSE(RewardResultParser::MergeRewardResult(*other, *earlier, false));

    other = Mergeable("b", 1);
    other->eventId = "festival";
    // Shows that the flag does not block a plain merge, so the refusal below is due to the event
    // id. This call does change earlier, which now holds the gold of both.
    EXPECT_TRUE(RewardResultParser::MergeRewardResult(*Mergeable("c", 1), *earlier, true));
    EXPECT_FALSE(RewardResultParser::MergeRewardResult(*other, *earlier, true));

    other = Mergeable("b", 1);
    other->inboxType = InboxItemType::Gift;
    EXPECT_FALSE(RewardResultParser::MergeRewardResult(*other, *earlier, false));
}

TEST_F(Merging, ChestsAddTheirSizesAndCounts) {
    const auto a = Mergeable("a", 1);
    const auto b = Mergeable("b", 2);
    for (const auto& result : {a, b}) {
        result->chestResult = std::make_shared<ChestResult>();
        result->chestResult->rewardSize = 3;
        // Copied before the list is cleared, so the gold moves into the chest while everything
        // keeps its entry.
        result->chestResult->containedLoot = result->lootResult;
        result->lootResult.items.clear();
    }
    ASSERT_TRUE(RewardResultParser::MergeRewardResult(*b, *a, false));
    EXPECT_EQ(a->chestResult->rewardSize, 6);
    EXPECT_EQ(a->amountBeforeMerge, 2);
    EXPECT_EQ(a->chestResult->containedLoot->ToString(), "gold:3, ");
    // The absorbed chest is emptied as its loot and size move over: 3 + 3 = 6 and 1 + 2 = 3 gold.
    // The merge therefore changes both arguments, and b must not be shown as a full reward
    // afterwards.
    EXPECT_TRUE(b->chestResult->containedLoot->items.empty());
    EXPECT_EQ(b->chestResult->rewardSize, 0);
}

}  // namespace
}  // namespace grix
