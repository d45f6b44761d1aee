/*
 * Checks which items can drop for a player and how heavily they weigh. Discovery compares an
 * item's required progress with the player's progress in its game mode; modifiers then scale the
 * weight or unlock the item, and ownership caps limit the amount. The tests change the player's
 * arena, inventory and inbox records directly and read the results through the loot record of the
 * same player, so no chest is ever rolled.
 */
#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNow = DateTime::FromUnixMilliseconds(1'700'000'000'000);

class Loot : public testing::Test {
protected:
    Loot() {
        engine::DeviceClock::Set(kNow);
        test.Bind();
    }

    // The item counts as discovered once the player's arena progress reaches the given value, with
    // equality being enough.
    ItemConfig& AddPvpItem(const std::string& id, int progress) {
        ItemConfig& item = test.AddItem(id, ItemType::Materials);
        item.gameMode = GameMode::Pvp;
        item.gameModeProgress = progress;
        return item;
    }

    // No filter is set, so the modifier matches whichever item it is applied to. A weight of 100
    // percent changes nothing by itself.
    static RewardModifierConfig Modifier(int weightPercentage, bool unlockItems = false) {
        return {.weightPercentage = weightPercentage, .unlockItems = unlockItems};
    }

    TestPlayer test;
    LootProgressionData& loot = test.player.loot;
};

TEST_F(Loot, TheArenaProgressIsTheLeagueAndTheNextTier) {
    test.player.pvp.highestLeague = 2;
    test.player.pvp.highestClaimedTierForLeague = 3;
    // A league is worth 100 and the claimed tier is added: 2 * 100 + 3 = 203. The player's own
    // progress looks one tier further, hence 204, while the static helper gives the plain sum.
    EXPECT_EQ(loot.GetGameModeProgress(GameMode::Pvp, ""), 204);
    EXPECT_EQ(LootProgressionData::GetPvpGameModeProgress(2, 3), 203);

    EXPECT_TRUE(loot.IsItemDiscoveredAndUnlocked(&AddPvpItem("reached", 204), kNow));
    EXPECT_FALSE(loot.IsItemDiscoveredAndUnlocked(&AddPvpItem("ahead", 205), kNow));
    // At 900 the item is far beyond 204, so holding it is the sole reason for its discovery.
    ItemConfig& held = AddPvpItem("held", 900);
    test.player.items.AddItem(held.id, 1, true);
    EXPECT_TRUE(loot.IsItemDiscoveredAndUnlocked(&held, kNow)) << "what is held is discovered";
    // Being unavailable outranks everything else, even a piece in the inventory.
    held.available = false;
    EXPECT_FALSE(loot.IsItemDiscoveredAndUnlocked(&held, kNow));
}

TEST_F(Loot, ModifiersMultiplyTheWeightOfWhatTheyMatch) {
    ItemConfig& reached = AddPvpItem("reached", 0);
    // Modifiers are multiplied and not added up: 100 * 150% * 200% = 300.
    const std::vector<RewardModifierConfig> boosts{Modifier(150), Modifier(200)};
    EXPECT_EQ(loot.GetItemState(&reached, boosts, kNow), (LootProgressionData::ItemState{true, 300}));
    EXPECT_TRUE(loot.IsItemBoosted(&reached, boosts, kNow));
    EXPECT_EQ(loot.GetItemState(&reached, {Modifier(50)}, kNow).weight, 50);

    ItemConfig& ahead = AddPvpItem("ahead", 999);
    // Weight modifiers do not open an undiscovered item; its weight stays 0 however large they
    // are. It takes a modifier with the unlock flag, and even that fails once the item is
    // unavailable.
    EXPECT_EQ(loot.GetItemState(&ahead, boosts, kNow), (LootProgressionData::ItemState{false, 0}));
    EXPECT_EQ(loot.GetItemState(&ahead, {Modifier(100, true)}, kNow), (LootProgressionData::ItemState{true, 100}));
    ahead.available = false;
    EXPECT_EQ(loot.GetItemState(&ahead, {Modifier(100, true)}, kNow), (LootProgressionData::ItemState{false, 0}));
}

TEST_F(Loot, AContextListsChangedWeightsAndTheStonesThatMayDrop) {
    const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    const UnitTypeConfig& owl = test.AddUnit("unit_owl", UnitElement::GREEN);
    // The unit exposes its stone as const. Raising the required progress to 50 puts it out of
    // reach of this fresh player, while the fox's stone keeps its default.
    const_cast<ItemConfig&>(*owl.gem).gameModeProgress = 50;
    loot.UpdateRollState("chest_roll", {.numMisses = 3});

    // A 100 percent modifier leaves the fox's weight as it was, so its stone is missing from the
    // map. A missing entry therefore means an unchanged weight, and an explicit 0 means no drop.
    const LootCalculatorContext context = loot.GetLootCalculatorContext(std::vector{Modifier(100)}, kNow);
    EXPECT_FALSE(context.itemWeights.contains(fox.gem->id));
    EXPECT_EQ(context.itemWeights.GetOr(owl.gem->id, -1), 0) << "an undiscovered item cannot drop";
    ASSERT_TRUE(context.availableUnitItemIds);
    EXPECT_TRUE(context.availableUnitItemIds->contains(fox.gem->id));
    EXPECT_FALSE(context.availableUnitItemIds->contains(owl.gem->id));
    EXPECT_EQ(context.GetLootRollState("chest_roll")->numMisses, 3);
}

TEST_F(Loot, ACapLeavesWhatIsNotHeldYet) {
    ItemConfig& crown = test.AddItem("crown", ItemType::Equipment);
    crown.maxOwned = 5;
    // The cap is looked up through this list, so setting the maximum on the item is not enough.
    test.content.maxOwnedItems.push_back(&crown);

    test.player.items.AddItem(crown.id, 2, true);
    EXPECT_EQ(loot.GetMaxDroppableItemAmounts().canDropAmount.GetOr("crown"), 3);
    // The player now holds 6, one over the cap of 5. The remaining amount stops at 0 and does not
    // turn negative.
    test.player.items.AddItem(crown.id, 4, true);
    EXPECT_EQ(loot.GetMaxDroppableItemAmounts().canDropAmount.GetOr("crown"), 0) << "read anew after every change";
}

TEST_F(Loot, WhatWaitsInTheInboxCountsAgainstTheCap) {
    ItemConfig& crown = test.AddItem("crown", ItemType::Equipment);
    crown.maxOwned = 5;
    test.content.maxOwnedItems.push_back(&crown);
    test.player.items.AddItem(crown.id, 1, true);

    auto waiting = std::make_shared<RewardResult>(true);
    waiting->inboxItemId = "local1";
    waiting->everything.Add(&crown, 3);
    test.player.inbox.AddNewInboxItem(waiting);
    // One crown is held and three are waiting, so 5 - 1 - 3 = 1 may still drop. Without the inbox
    // the cap could be exceeded when the rewards are claimed.
    EXPECT_EQ(loot.GetMaxDroppableItemAmounts().canDropAmount.GetOr("crown"), 1);
}

TEST_F(Loot, ATierOfATreasureModeSpansItsSets) {
    // The values sit on both sides of each border of tier 4, which covers progress 40 to 49.
    for (const int progress : {39, 40, 49, 50}) {
        ItemConfig& item = test.AddItem("bounty_" + std::to_string(progress), ItemType::Materials);
        item.gameMode = GameMode::Bounties;
        item.gameModeProgress = progress;
    }
    const LootProgressionData::Items tier = loot.GetDiscoverableItemsOnTier(GameMode::Bounties, "", 4, false, false);
    ASSERT_EQ(tier.size(), 2u);
    EXPECT_EQ(tier[0]->id, "bounty_40");
    EXPECT_EQ(tier[1]->id, "bounty_49");
    // Tier 4 and set 9 combine to progress 49, which a single item has.
    EXPECT_EQ(loot.GetDiscoverableItemsOnSet(GameMode::Bounties, "", 4, 9, false, false).size(), 1u);
}

}  // namespace
}  // namespace grix
