/*
 * Checks the conversions between three shapes of an inbox item: the DTO from the server, the
 * RewardResult used in play and the InboxItemData written to the save file. The server path
 * carries the message fields of the DTO over to the result. The save path reduces a result to ids
 * and amounts, which are looked up in the content again on loading, so the outcome depends on what
 * the fixture's content holds. The last test goes through a player's inbox instead of calling the
 * parser itself.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/items/ChestConfig.h"
#include "progress/inbox/InboxDataParser.h"
#include "progress/inbox/InboxProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class InboxDataParserTest : public testing::Test {
protected:
    InboxDataParserTest() {
        defaultChest.id = "chest_default";
        // Content keeps just this address, so the fixture owns the chest, and the test with a
        // missing chest compares against the same address.
        content.standardChests.defaultChest = &defaultChest;
        content.Add(content.chests, "chest_wood").id = "chest_wood";
        content.Add(content.chests, "chest_gold").id = "chest_gold";
        test.Bind();
    }

    TestPlayer test;
    GameConfig& content = test.content;
    ChestConfig defaultChest;
    // Added while the members are initialised, so it is already in the content when the
    // constructor body calls Bind.
    const ItemConfig& sword = test.AddItem("sword");
};

TEST_F(InboxDataParserTest, AServerItemTakesOverTheMessageFieldsAndItsTypeByExactName) {
    InboxItemDto dto{.type = "Gift", .inboxItemId = "i1", .message = "ui/gift", .link = "", .showNumTimes = 2};
    dto.rewardResult.emplace().inboxItemId = "i1";
    dto.rewardResult->otherItems = {{.itemId = "gold", .amount = 30}};
    const std::shared_ptr<RewardResult> result = InboxDataParser::ToInboxItemData(dto, content, test.player);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->inboxItemId, "i1");
    EXPECT_EQ(result->message, "ui/gift");
    EXPECT_EQ(result->link, std::nullopt);
    EXPECT_EQ(result->showNumTimes, 2);
    EXPECT_EQ(result->inboxType, InboxItemType::Gift);
    EXPECT_FALSE(result->IsDelayed());
    EXPECT_EQ(result->everything.CountItem("gold"), 30);

    // Case matters, so "gift" is Unknown. "Local" is not accepted either, although the enum has
    // that value: it marks the client's own items, as in the saved chain below, and cannot be
    // given by name from the server.
    for (const auto& [type, expected] :
         std::vector<std::pair<std::string, InboxItemType>>{{"PurchaseResult", InboxItemType::PurchaseResult},
                                                            {"Gift", InboxItemType::Gift},
                                                            {"gift", InboxItemType::Unknown},
                                                            {"Local", InboxItemType::Unknown},
                                                            {"", InboxItemType::Unknown}}) {
        EXPECT_EQ(InboxDataParser::GetInboxItemType(type), expected) << type;
    }
    EXPECT_EQ(InboxDataParser::ToInboxItemData(nullptr, content, test.player), nullptr);
}

TEST_F(InboxDataParserTest, ASavedChestChainComesBackWithTheLootOfItsLastUpgrade) {
    // Built from the inside out: the gold chest with 2 swords is what the wooden chest with 5 gems
    // was upgraded to. Swords, gems and loose gold are kept apart so that the counts at the end
    // tell which source was used.
    auto upgraded = std::make_shared<ChestResult>();
    upgraded->chest = content.GetChest("chest_gold");
    upgraded->containedLoot.emplace().Add(&sword, 2);
    upgraded->chestLevel = 3;
    auto first = std::make_shared<ChestResult>();
    first->chest = content.GetChest("chest_wood");
    first->containedLoot.emplace().Add(&test.gems, 5);
    first->upgradedChest = upgraded;
    first->rewardSize = 4;

    auto result = std::make_shared<RewardResult>(true);
    result->inboxItemId = "local1";
    result->chestResult = first;
    result->lootResult.Add(&test.gold, 7);
    result->message = "ui/chest";
    result->mergedInboxItemIds = {"m1", "m2"};
    result->allTags = {"Quest"};

    const std::optional<InboxItemData> saved = InboxDataParser::ToInboxItemData(result);
    ASSERT_TRUE(saved);
    // No type is set above; a result built with true is saved as Local.
    EXPECT_EQ(saved->type, InboxItemType::Local);
    ASSERT_TRUE(saved->reward.chest);
    EXPECT_EQ(saved->reward.chest->chestId, "chest_wood");
    ASSERT_NE(saved->reward.chest->upgradedChest, nullptr);
    EXPECT_EQ(saved->reward.chest->upgradedChest->chestId, "chest_gold");
    // Just the loose gold is listed here, not the loot of either chest.
    EXPECT_EQ(saved->reward.other.size(), 1U);

    // Through the save file and back.
    InboxItemData loaded;
    ReadJson(ToJson(*saved), loaded);
    const std::shared_ptr<RewardResult> back = InboxDataParser::ToLootRewardResult(loaded, content);
    EXPECT_EQ(back->inboxType, InboxItemType::Local);
    EXPECT_EQ(back->message, "ui/chest");
    EXPECT_EQ(back->mergedInboxItemIds, result->mergedInboxItemIds);
    EXPECT_EQ(back->allTags, result->allTags);
    ASSERT_NE(back->chestResult, nullptr);
    EXPECT_EQ(back->chestResult->rewardSize, 4);
    ASSERT_NE(back->chestResult->upgradedChest, nullptr);
    EXPECT_EQ(back->chestResult->upgradedChest->chestLevel, 3);
    // The loot of the last chest and the loose items; not that of the first chest.
    EXPECT_EQ(back->everything.CountItem(&sword), 2);
    EXPECT_EQ(back->everything.CountItem(&test.gold), 7);
    EXPECT_EQ(back->everything.CountItem(&test.gems), 0);
}

TEST_F(InboxDataParserTest, AChestThatTheContentNoLongerHasLoadsAsTheDefaultChest) {
    InboxItemData item;
    item.inboxItemId = "i1";
    item.reward.chest.emplace().chestId = "chest_gone";
    // The known item survives and the unknown one is dropped, leaving one entry, whereas a chest
    // that cannot be found is replaced, so the reward still has a chest.
    item.reward.other = {{.itemId = "gold", .amount = 3}, {.itemId = "unknown_item", .amount = 1}};
    TestLog::ExpectError("Failed to get chest: chest_gone");
    const std::shared_ptr<RewardResult> result = InboxDataParser::ToLootRewardResult(item, content);
    ASSERT_NE(result->chestResult, nullptr);
    EXPECT_EQ(result->chestResult->chest, &defaultChest);
    EXPECT_EQ(result->lootResult.items.size(), 1U);
    EXPECT_EQ(result->message, std::nullopt);
}

TEST_F(InboxDataParserTest, AnItemAddedToTheInboxKeepsItsChestInTheSaveFile) {
    auto result = std::make_shared<RewardResult>(true);
    result->inboxItemId = "local1";
    result->chestResult = std::make_shared<ChestResult>();
    result->chestResult->chest = content.GetChest("chest_wood");
    result->chestResult->containedLoot.emplace().Add(&sword, 1);
    // The sword is listed here as well as in the chest. In the save file it must still sit under
    // the chest, since that is where loading finds the loot of a chest.
    result->everything.Add(&sword, 1);
    test.player.inbox.AddRewardResult(result, "test");

    InboxProgressionData loaded;
    ReadJson(ToJson(test.player.inbox), loaded);
    ASSERT_EQ(loaded.items.size(), 1U);
    ASSERT_TRUE(loaded.items[0].reward.chest);
    EXPECT_EQ(loaded.items[0].reward.chest->items.size(), 1U);
    EXPECT_EQ(loaded.items[0].reward.chest->items[0].itemId, "sword");
}

}  // namespace
}  // namespace grix
