/*
 * Checks how messages count their showings, how the inbox comes through a sync with the server and
 * what happens to an item delivered twice. A sync has a fixed order: the showings are taken out by
 * id, the inbox is reset to the client's own items, the server's items are added, and the showings
 * are put back. Time comes from DeviceClock, so each test sets it before a showing is recorded or
 * compared.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/device/DeviceClock.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNoon(2026, 7, 1, 12);

// With showNumTimes left at 0 a message needs no showing and can be claimed at once.
InboxItemData Message(const std::string& id, InboxItemType type, int showNumTimes = 0) {
    InboxItemData item;
    item.inboxItemId = id;
    item.type = type;
    item.message = "ui/welcome";
    item.showNumTimes = showNumTimes;
    return item;
}

TEST(InboxItemData, AMessageCountsAsClaimedOnceShownOftenEnough) {
    engine::DeviceClock::Set(kNoon);
    InboxItemData item = Message("m1", InboxItemType::Gift, 2);
    EXPECT_TRUE(item.ShouldShowMessagePopup());
    // The argument tells whether this counts as a showing: true raises the count to 1 of 2, while
    // false below only asks and still finds 1 of 2.
    EXPECT_FALSE(item.TryClaimMessage(true));
    EXPECT_EQ(item.numTimesShown, 1);
    EXPECT_EQ(item.lastTimeShown, kNoon);
    EXPECT_FALSE(item.TryClaimMessage(false));

    // Shown 23 hours ago it waits; after a day it shows again.
    engine::DeviceClock::Set(kNoon.AddHours(23));
    EXPECT_FALSE(item.ShouldShowMessagePopup());
    engine::DeviceClock::Set(kNoon.AddHours(24));
    EXPECT_TRUE(item.ShouldShowMessagePopup());
    EXPECT_TRUE(item.TryClaimMessage(true));

    EXPECT_TRUE(Message("m2", InboxItemType::Gift).TryClaimMessage(false));
}

TEST(InboxProgressionData, ASyncKeepsTheLocalItemsAndTheShowingsOfTheOthers) {
    engine::DeviceClock::Set(kNoon);
    InboxProgressionData inbox;
    inbox.items = {Message("local", InboxItemType::Local), Message("gift", InboxItemType::Gift, 3),
                   Message("gone", InboxItemType::PurchaseResult)};
    inbox.items[1].TryClaimMessage(true);
    inbox.xpReward = 40;

    // Taken before the reset, which removes the gift. Just one entry comes back, as the other two
    // messages have not been shown.
    const InboxProgressionData::UnsyncedDataById unsynced = inbox.GetUnsyncedData();
    ASSERT_EQ(unsynced.size(), 1U);
    // True keeps xpReward and false clears it; the gift and the purchase are already gone after
    // this first call.
    inbox.ResetForSync(true);
    EXPECT_EQ(inbox.items.size(), 1U);
    EXPECT_EQ(inbox.xpReward, 40);
    inbox.ResetForSync(false);
    EXPECT_EQ(inbox.xpReward, 0);

    // The server sends the gift again; its showings come back, and an id without an item is passed over.
    inbox.items.push_back(Message("gift", InboxItemType::Gift, 3));
    InboxProgressionData::UnsyncedDataById withStranger = unsynced;
    withStranger.insert_or_assign("stranger", InboxItemData::UnsyncedData{.numTimesShown = 9});
    inbox.SetUnsyncedData(withStranger);
    EXPECT_EQ(inbox.GetInboxItem("gift")->numTimesShown, 1);
    EXPECT_EQ(inbox.GetInboxItem("gift")->lastTimeShown, kNoon);
    // The order follows the place in the list, and the gift was added last.
    EXPECT_EQ(inbox.GetNextInboxItem(InboxOrder::Newest)->inboxItemId, "gift");
    EXPECT_EQ(inbox.GetNextInboxItem(InboxOrder::Oldest)->inboxItemId, "local");

    const std::string saved = ToJson(inbox);
    InboxProgressionData loaded;
    ReadJson(saved, loaded);
    EXPECT_EQ(ToJson(loaded), saved);
    EXPECT_EQ(loaded.items[1].type, InboxItemType::Gift);
}

TEST(InboxProgressionData, AnItemThatArrivesAgainUnderItsIdIsKeptOnceAndCountedOnce) {
    engine::DeviceClock::Set(kNoon);
    TestPlayer test;
    test.Bind();
    test.player.items.AddItem(&test.gold, 819, true);
    InboxProgressionData& inbox = test.player.inbox;
    // Builds a separate object on each call, so two deliveries share nothing but their id and
    // contents.
    const auto chestOfGold = [&](int amount) {
        auto result = std::make_shared<RewardResult>();
        result->inboxItemId = "chest-1";
        result->inboxType = InboxItemType::Gift;
        result->message = "ui/welcome";
        result->showNumTimes = 2;
        result->everything.items = {ItemAmountConfig(&test.gold, amount)};
        result->lootResult.items = result->everything.items;
        return result;
    };

    // The login's full state holds the chest; the resent event's late answer brings it again.
    inbox.AddNewInboxItem(chestOfGold(500));
    inbox.items.back().TryClaimMessage(true);
    inbox.AddRewardResult(chestOfGold(500), "late answer");
    ASSERT_EQ(inbox.items.size(), 1U);
    EXPECT_EQ(inbox.GetRewardResultsWithContent(InboxOrder::Oldest).size(), 1U);
    EXPECT_EQ(inbox.items.front().numTimesShown, 1) << "its showings are kept";

    std::vector<int> draftChoices;
    // The chest pays out once: 819 + 500 = 1319, where two copies would give 1819. Claiming
    // removes the item although only 1 of its 2 showings has happened.
    EXPECT_TRUE(inbox.ClaimInboxItem(inbox.GetNextRewardResult(InboxOrder::Oldest), draftChoices));
    EXPECT_EQ(test.player.items.GetAmountOf(&test.gold), 1319);
    EXPECT_FALSE(inbox.HasInboxItem());

    // Items without an id are the client's own and are never taken for one another.
    for (int i = 0; i < 2; ++i) {
        auto local = chestOfGold(5);
        local->inboxItemId.clear();
        inbox.AddNewInboxItem(local);
    }
    EXPECT_EQ(inbox.items.size(), 2U);
}

}  // namespace
}  // namespace grix
