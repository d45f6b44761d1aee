/*
 * Runs ItemProgression against a test player and checks both the player's items and the events
 * queued for the server. A successful action changes the player's data and queues an event, while
 * a refused one must leave both as they were. Each test adds its items to the content first, then
 * calls Bind, then acts.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/heroes/EquipmentItemConfig.h"
#include "core/engine/IRoutineStarter.h"
#include "engine/device/DeviceClock.h"
#include "features/items/logic/ItemProgression.h"
#include "progress/items/ItemProgressionData.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

class ItemProgressionTest : public testing::Test {
protected:
    ItemProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        test.player.neverSave = true;
    }

    // Counts the events of one type in the client's queue since the fixture was built, so a test
    // compares running totals rather than the effect of its last call.
    int Sent(const std::string& type) {
        int count = 0;
        for (const GameEvent& event : client.Api().GetGameEventQueueProcessor().QueuedEvents()) {
            count += event.gameEventType == type ? 1 : 0;
        }
        return count;
    }

    // The order of these members matters: each is built from those above it. client needs the back
    // end's URL, service needs client, sender and both settings, and items needs the player and
    // service.
    TestPlayer test;
    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    BuildSettings buildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService service{client.Api(),   sender, test.settings, buildSettings, RoutineStarter::Shared(),
                             serviceSettings};
    ItemProgression items{test.player, service, test.content};
};

TEST_F(ItemProgressionTest, VariantsAreUnlockedBitByBitAndOnlyOnce) {
    const ItemConfig& hat = test.AddItem("hat", ItemType::Equipment);
    test.Bind();
    items.UnlockEquipmentVariant(&hat, 3);
    // The variants of an item share one number, keyed by the item's id, with one bit for each
    // variant. Variant 3 sets 1 << 3 = 8, and variant 0 then adds 1 to make 9.
    EXPECT_EQ(test.player.items.unlockedItemVisualVariants.GetOr("hat"), 8U);
    items.UnlockEquipmentVariant(&hat, 0);
    EXPECT_EQ(test.player.items.unlockedItemVisualVariants.GetOr("hat"), 9U);
    EXPECT_EQ(Sent("UNLOCK_EQUIPMENT_VARIANT"), 2);

    const int gems = test.player.items.GetAmountOf(&test.gems);
    // The expected error is registered before the call that logs it. The repeated unlock must cost
    // no gems and queue no event, so the count stays at 2.
    TestLog::ExpectError("ItemVisualVariant: 3 for item: hat is already unlocked.");
    items.UnlockEquipmentVariant(&hat, 3);
    EXPECT_EQ(test.player.items.GetAmountOf(&test.gems), gems);
    EXPECT_EQ(Sent("UNLOCK_EQUIPMENT_VARIANT"), 2);
    // The result has bit 31 and all bits above it set, which is what a negative 32-bit value looks
    // like once widened to 64 bits with its sign.
    EXPECT_EQ(ItemProgression::VariantBit(31), 0xFFFFFFFF80000000ULL);
}

TEST_F(ItemProgressionTest, AnOwnedAppearanceStopsTheWholeClaim) {
    const ItemConfig& a = test.AddItem("look_a", ItemType::Equipment);
    const ItemConfig& b = test.AddItem("look_b", ItemType::Equipment);
    const ItemConfig& c = test.AddItem("look_c", ItemType::Equipment);
    test.Bind();
    // Ownership is written straight into the player's data. look_b stands in the middle of the
    // list, so finding look_a still missing afterwards shows that nothing is granted ahead of the
    // refusal.
    test.player.items.AddItem("look_b", 1, true);
    EquipmentSetConfig set;
    set.id = "set";
    TestLog::ExpectError("Can't claim already owned Appearance: look_b");
    items.ClaimEquipmentSetAppearances({&a, &b, &c}, set);
    EXPECT_FALSE(test.player.items.HasItem(&a));
    EXPECT_EQ(Sent("CLAIM_EQUIPMENT_SET_APPEARANCES"), 0);

    // Taking the single copy away makes look_b unowned again, so the same claim now goes through,
    // with one event for the whole set.
    test.player.items.TryConsumeItem(&b, 1);
    items.ClaimEquipmentSetAppearances({&a, &b, &c}, set);
    EXPECT_TRUE(test.player.items.HasItem(&a));
    EXPECT_TRUE(test.player.items.HasItem(&c));
    EXPECT_EQ(Sent("CLAIM_EQUIPMENT_SET_APPEARANCES"), 1);
}

TEST_F(ItemProgressionTest, DiscardingMoreThanOwnedSendsNothing) {
    const ItemConfig& ore = test.AddItem("ore", ItemType::Materials);
    test.Bind();
    // The second argument multiplies each amount: 3 ore times 10 gives 30, reported in one event.
    items.Cheat_AddItems({ItemAmountConfig(&ore, 3)}, 10);
    EXPECT_EQ(test.player.items.GetAmountOf(&ore), 30);
    EXPECT_EQ(Sent("CHEAT__GIVE_ITEMS"), 1);
    // 31 is one more than the player owns, the smallest amount that must be refused.
    EXPECT_FALSE(items.Cheat_TryDiscardItem(&ore, 31));
    EXPECT_EQ(Sent("CHEAT__DISCARD_ITEM"), 0);
    EXPECT_TRUE(items.Cheat_DiscardAll(&ore));
    EXPECT_EQ(test.player.items.GetAmountOf(&ore), 0);
}

}  // namespace
}  // namespace grix
