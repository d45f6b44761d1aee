/*
 * Checks the bookkeeping behind the post-game reward screens: the amount each item counts up from,
 * what the loot summary lists and which stones turned into keys. Rewards come in two kinds, those
 * already in the inventory and those still in the inbox, and the state has to work back to the
 * stock before them. Tests stock a player, build a state from a list of rewards, book items with
 * CreateRewardItem and then read the summary and the transmuted items. The last two tests cover
 * the order in which loot is sorted and compared.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/postgame/logic/LootSorter.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/ItemAmount.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

using RewardList = std::vector<std::shared_ptr<RewardResult>>;

/// A reward whose items the server has put into the inventory already.
std::shared_ptr<RewardResult> Immediate(const std::vector<ItemAmountConfig>& items) {
    // Fills both lists alike, the loot and the sum of everything, so that a reader of either finds
    // the same items.
    auto result = std::make_shared<RewardResult>();
    result->lootResult.items = items;
    result->everything.items = items;
    return result;
}

/// A reward that waits in the inbox, so its items are not in the inventory yet.
std::shared_ptr<RewardResult> InInbox(const std::vector<ItemAmountConfig>& items) {
    std::shared_ptr<RewardResult> result = Immediate(items);
    // The inbox id is the one thing that sets this reward apart from an immediate one; with it,
    // the amounts are not taken off the stock.
    result->inboxItemId = "inbox_1";
    return result;
}

// A player with one creature, the fox, and its stone. Ten stones unlock the fox, and once it is
// maxed out ten stones turn into one key. It starts out not owned, so a test that needs it owned
// adds it.
class ActiveRewardsStateTest : public testing::Test {
protected:
    ActiveRewardsStateTest() {
        // Pins the device clock, so that the tests see the same date on every run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // Makes the config only where the test content brings none, then sets the rate either way.
        if (test.content.gemTransmutationConfig == nullptr) {
            test.content.gemTransmutationConfig = std::make_unique<GemTransmutationConfig>();
        }
        test.content.gemTransmutationConfig->gemAmounts = {10};
        test.content.gemTransmutationConfig->keyAmounts = {1};
        // One rank with a single slot, so that filling slot 0 is enough to max the fox out.
        fox.upgradeTable.emplace().ranks = {{.slots = {{}}}};
        // The link runs both ways: the stone names the fox as what it unlocks, by id and by
        // pointer, and the fox points back to its stone.
        GemConfig& gem = stone.gem.emplace();
        gem.unlocksUnitId = fox.id;
        gem.unlocks = &fox;
        gem.numGemsToUnlockUnit = 10;
        fox.gem = &stone;
        test.Bind();
    }

    // Adds the fox as owned and fills its only slot, which leaves no rank for further stones to
    // pay for.
    void MaxOutFox() { test.player.units.AddUnit(&fox, false, false)->filledRuneSlots = {0}; }

    // The state gets the player along with the rewards, so a test puts the stock in place before
    // it calls this.
    ActiveRewardsState State(const RewardList& rewards) { return {rewards, test.content, test.player}; }

    // Matches by the item's address and returns the first hit, or null when the item is not
    // listed. The pointer leads into the given vector, so that vector has to be kept in a variable
    // while the result is in use.
    static const RewardItem* Find(const std::vector<RewardItem>& items, const ItemConfig& item) {
        for (const RewardItem& entry : items) {
            if (entry.item == &item) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Has to stay above fox and stone, which are references to what it creates.
    TestPlayer test;
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    ItemConfig& stone = test.AddItem("fox_stone", ItemType::CreatureStone);
};

TEST_F(ActiveRewardsStateTest, CountsFromTheStockBeforeTheRewardsThatTheInventoryHoldsAlready) {
    // The stock is 105 in all cases. Only an immediate 5 is taken off it, so "both" gives 105 - 5
    // = 100 and not 95.
    test.player.items.AddItem(&test.gold, 105);
    const ItemAmountConfig fiveGold(&test.gold, 5);
    const struct {
        const char* name;
        RewardList rewards;
        int start;
    } cases[] = {
        {"an immediate reward is in the stock", {Immediate({fiveGold})}, 100},
        {"a reward in the inbox is not", {InInbox({fiveGold})}, 105},
        {"both", {Immediate({fiveGold}), InInbox({fiveGold})}, 100},
        {"a missing entry counts for nothing", {nullptr, InInbox({fiveGold})}, 105},
    };
    for (const auto& c : cases) {
        ActiveRewardsState state = State(c.rewards);
        // Starts as true so that the false below proves that the call writes it.
        bool unlocked = true;
        EXPECT_EQ(state.GetStartAmount("gold", unlocked), c.start) << c.name;
        EXPECT_FALSE(unlocked) << c.name;
        // GetStartAmount only looks, so the first consuming call still gets the same start. That
        // call moves the count on by 5, which the second one sees: 100, then 105.
        EXPECT_EQ(state.GetAndConsumeStartAmount("gold", 5), c.start) << c.name;
        EXPECT_EQ(state.GetAndConsumeStartAmount("gold", 5), c.start + 5) << c.name;
    }

    // Although the player holds 105 gold, an item outside the rewards counts from 0, and consuming
    // it does not move it on: the second call gives 0 again.
    ActiveRewardsState untracked = State({});
    EXPECT_EQ(untracked.GetAndConsumeStartAmount("gold", 5), 0) << "an item that no reward holds";
    EXPECT_EQ(untracked.GetAndConsumeStartAmount("gold", 5), 0);
    const RewardItem booked = untracked.CreateRewardItem(fiveGold, true);
    EXPECT_EQ(booked.inventoryAmountBeforeCountUp, 0);
    ASSERT_EQ(untracked.GetLootSummaryItems(false).size(), 1U) << "it still enters the summary";
}

TEST_F(ActiveRewardsStateTest, AStockThatDoesNotHoldTheRewardYetHeldNoneBeforeIt) {
    test.player.items.AddItem(&test.gold, 2);
    // Taking the reward off the stock would give 2 - 5 = -3; the start is held at 0 and counts on
    // to 5 from there.
    ActiveRewardsState state = State({Immediate({ItemAmountConfig(&test.gold, 5)})});
    bool unlocked = true;
    EXPECT_EQ(state.GetStartAmount("gold", unlocked), 0) << "2 held of an immediate 5: the count starts at 0";
    EXPECT_EQ(state.GetAndConsumeStartAmount("gold", 5), 0);
    EXPECT_EQ(state.GetAndConsumeStartAmount("gold", 5), 5);
}

TEST_F(ActiveRewardsStateTest, EntriesOfOneItemCountOnFromEachOtherIntoOneSummaryEntry) {
    test.player.items.AddItem(&test.gems, 20);
    ActiveRewardsState state = State({InInbox({{&test.gems, 7}, {&test.gold, 1}})});

    // Looking at the items of a draft changes nothing.
    const RewardItem looked = state.CreateRewardItem({&test.gems, 3}, false);
    EXPECT_EQ(looked.inventoryAmountBeforeCountUp, 20);
    EXPECT_TRUE(state.GetLootSummaryItems(false).empty());

    // Booked entries follow on from each other: 3 gems from 20, then 4 from 23. The summary merges
    // them into one entry of 7 that ends at 27.
    EXPECT_EQ(state.CreateRewardItem({&test.gems, 3}, true).inventoryAmountBeforeCountUp, 20);
    EXPECT_EQ(state.CreateRewardItem({&test.gems, 4}, true).inventoryAmountBeforeCountUp, 23);
    state.CreateRewardItem({&test.gold, 1}, true);

    for (int showing = 0; showing < 2; ++showing) {
        const std::vector<RewardItem> summary = state.GetLootSummaryItems(false);
        ASSERT_EQ(summary.size(), 2U) << "taking it without consuming keeps it";
        const RewardItem* gems = Find(summary, test.gems);
        ASSERT_NE(gems, nullptr);
        EXPECT_EQ(gems->amount, 7);
        EXPECT_EQ(gems->amount + gems->inventoryAmountBeforeCountUp, 27);
    }
    // With true the call hands out the list and empties it, so the next look finds nothing.
    EXPECT_EQ(state.GetLootSummaryItems(true).size(), 2U);
    EXPECT_TRUE(state.GetLootSummaryItems(false).empty()) << "consumed";
    state.CreateRewardItem({&test.gold, 2}, true);
    ASSERT_EQ(state.GetLootSummaryItems(true).size(), 1U) << "until the next booking";
    // No stones were converted here, so there is nothing to report as transmuted.
    EXPECT_TRUE(state.GetTransmutedItems().empty());
}

TEST_F(ActiveRewardsStateTest, StonesThatUnlockTheCreatureLeaveTheStockForItsNextRank) {
    test.player.items.AddItem(&stone, 6);
    // The fox is not owned yet and its unlock takes 10 stones. From 6 held, the first 5 make 11,
    // which pays for the unlock and leaves 1; the last 2 then count from that 1 towards the next
    // rank.
    ActiveRewardsState state = State({InInbox({{&stone, 5}, {&stone, 2}})});

    const RewardItem first = state.CreateRewardItem({&stone, 5}, true);
    EXPECT_EQ(first.inventoryAmountBeforeCountUp, 6);
    // This entry brings the unlock about but still counts as before it: the creature shows as
    // locked and the goal as the 10 stones of the unlock. The next entry is the first to show the
    // creature as unlocked.
    EXPECT_FALSE(first.creatureUnlocked);
    EXPECT_EQ(first.needed, 10);
    EXPECT_FALSE(first.maxedOut);

    bool unlocked = false;
    EXPECT_EQ(state.GetStartAmount(stone.id, unlocked), 1) << "11 stones, 10 of them spent on the unlock";
    EXPECT_TRUE(unlocked);
    const RewardItem second = state.CreateRewardItem({&stone, 2}, true);
    EXPECT_EQ(second.inventoryAmountBeforeCountUp, 1);
    EXPECT_TRUE(second.creatureUnlocked);
    // After the unlock the goal is no longer 10 but whatever the player's units ask for the next
    // upgrade.
    EXPECT_EQ(second.needed, test.player.units.GetShardsNeededForUpgrade(&fox, &stone));
}

TEST_F(ActiveRewardsStateTest, StonesOfAMaxedOutCreatureTurnIntoKeys) {
    MaxOutFox();
    const struct {
        const char* name;
        int stock;
        int reward;
        int stonesLeft;
        int keys;
    } cases[] = {
        {"with a rest", 7, 25, 2, 3},
        {"without a rest, the empty stone entry is dropped", 3, 7, 0, 1},
        {"too few to convert", 2, 3, 5, 0},
    };
    for (const auto& c : cases) {
        // The cases share one player. The stock is emptied for each of them, while the fox stays
        // maxed out throughout.
        test.player.items.items.clear();
        test.player.items.AddItem(&stone, c.stock);
        // Stock and reward are converted together: 7 + 25 = 32 gives 3 keys and a rest of 2, 3 + 7
        // = 10 gives 1 key and no rest, and 2 + 3 = 5 stays as stones.
        ActiveRewardsState state = State({InInbox({{&stone, c.reward}})});

        const RewardItem item = state.CreateRewardItem({&stone, c.reward}, true);
        // The entry itself still counts up from the full stock; the conversion shows only in the
        // amounts read after it.
        EXPECT_EQ(item.inventoryAmountBeforeCountUp, c.stock) << c.name;
        EXPECT_TRUE(item.maxedOut) << c.name;
        EXPECT_TRUE(item.creatureUnlocked) << c.name;
        bool unlocked = false;
        EXPECT_EQ(state.GetStartAmount(stone.id, unlocked), c.stonesLeft) << c.name;

        const std::vector<RewardItem> summary = state.GetLootSummaryItems(true);
        const RewardItem* stones = Find(summary, stone);
        const RewardItem* keys = Find(summary, test.keys);
        if (c.stonesLeft > 0) {
            ASSERT_NE(stones, nullptr) << c.name;
            // The summary lists the stones left over, not the 25 that the reward gave, and counts
            // them up from 0.
            EXPECT_EQ(stones->amount, c.stonesLeft) << c.name;
            EXPECT_EQ(stones->inventoryAmountBeforeCountUp, 0) << c.name;
        } else {
            EXPECT_EQ(stones, nullptr) << c.name;
        }
        // Kept in a variable because reading the list also empties it, as the last check of the
        // loop shows. Consuming the summary just before does not touch it.
        const std::vector<RewardItem> transmuted = state.GetTransmutedItems();
        if (c.keys > 0) {
            ASSERT_NE(keys, nullptr) << c.name;
            EXPECT_EQ(keys->amount, c.keys) << c.name;
            ASSERT_EQ(transmuted.size(), 1U) << c.name;
            EXPECT_EQ(transmuted[0].item, &stone) << c.name;
            // Counts the stones that went into keys, those from the stock included: 3 keys took 30
            // stones although the reward gave only 25.
            EXPECT_EQ(transmuted[0].amount, c.keys * 10) << c.name;
            EXPECT_TRUE(transmuted[0].maxedOut) << c.name;
        } else {
            EXPECT_EQ(keys, nullptr) << c.name;
            EXPECT_TRUE(transmuted.empty()) << c.name;
        }
        EXPECT_TRUE(state.GetTransmutedItems().empty()) << "taken once: " << c.name;
    }
}

// The inventory converts stones as they arrive, so a reward that it holds already left fewer stones and more keys
// than it gave: the summary still shows the keys that the reward's stones became, all of them.
TEST_F(ActiveRewardsStateTest, StonesThatTurnedIntoKeysOnArrivalShowTheirKeys) {
    MaxOutFox();
    const struct {
        const char* name;
        int held;
        std::vector<int> arrived;
        std::vector<int> inInbox;
        int keysHeld;
        int keys;
        int stonesLeft;
    } cases[] = {
        {"one reward that the inventory holds", 7, {25}, {}, 0, 3, 2},
        {"too few to make a key", 2, {3}, {}, 4, 0, 5},
        {"one that arrived and one from the inbox", 5, {5}, {990}, 0, 100, 0},
        {"two that arrived", 9, {6, 14}, {}, 1, 2, 9},
    };
    for (const auto& c : cases) {
        test.player.items.items.clear();
        // Keys held beforehand must not show up in the summary: the last case holds 1 and still
        // expects 2.
        test.player.items.AddItem(&test.keys, c.keysHeld);
        test.player.items.AddItem(&stone, c.held);
        RewardList rewards;
        for (const int amount : c.arrived) {
            // AddItem converts on the spot, so the inventory is already past the reward when the
            // state is built: 7 + 25 is stored as 2 stones and 3 keys.
            test.player.items.AddItem(&stone, amount);
            rewards.push_back(Immediate({{&stone, amount}}));
        }
        // Inbox stones stay out of the inventory. With 5 held, the 5 that arrived make 1 key, and
        // the 990 still to come make 99 more, hence 100.
        for (const int amount : c.inInbox) {
            rewards.push_back(InInbox({{&stone, amount}}));
        }
        // Guards the set-up: were ten or more stones still held, the case would not be testing an
        // inventory that converts on arrival.
        ASSERT_LT(test.player.items.GetAmountOf(&stone), 10) << "the inventory converted them: " << c.name;

        ActiveRewardsState state = State(rewards);
        // Follows the stones by hand, dropping full tens after each reward: 9 held and 6 arrived
        // leave 5, and 14 more leave 9. Each entry must start from this count, which the stock at
        // the end no longer shows.
        int stoneStart = c.held;
        for (const std::shared_ptr<RewardResult>& reward : rewards) {
            const int amount = reward->everything.items[0].amount;
            const RewardItem item = state.CreateRewardItem({&stone, amount}, true);
            EXPECT_EQ(item.inventoryAmountBeforeCountUp, stoneStart) << c.name;
            stoneStart = (stoneStart + amount) % 10;
        }
        const std::vector<RewardItem> summary = state.GetLootSummaryItems(true);
        const RewardItem* keys = Find(summary, test.keys);
        if (c.keys > 0) {
            ASSERT_NE(keys, nullptr) << c.name;
            EXPECT_EQ(keys->amount, c.keys) << c.name;
        } else {
            EXPECT_EQ(keys, nullptr) << c.name;
        }
        const RewardItem* stones = Find(summary, stone);
        // A missing entry counts as 0, which is right for the case where 5 + 5 + 990 leaves no
        // rest.
        EXPECT_EQ(stones != nullptr ? stones->amount : 0, c.stonesLeft) << c.name;
        const std::vector<RewardItem> transmuted = state.GetTransmutedItems();
        EXPECT_EQ(transmuted.empty() ? 0 : transmuted[0].amount, c.keys * 10) << c.name;
    }
}

TEST_F(ActiveRewardsStateTest, KeysThatARewardGaveCountFromTheKeysHeldBeforeIt) {
    MaxOutFox();
    test.player.items.AddItem(&test.keys, 2);
    test.player.items.AddItem(&stone, 7);
    test.player.items.AddItem(&stone, 25);
    test.player.items.AddItem(&test.keys, 4);
    ASSERT_EQ(test.player.items.GetAmountOf(&test.keys), 9) << "2 held, 3 from the stones, 4 given";

    ActiveRewardsState state = State({Immediate({{&stone, 25}, {&test.keys, 4}})});
    bool unlocked = false;
    // The 9 keys include 4 given outright and 3 made from the reward's stones. Taking off only the
    // 4 would start the count at 5; both have to go to get back to 2.
    EXPECT_EQ(state.GetStartAmount(test.keys.id, unlocked), 2);
}

TEST_F(ActiveRewardsStateTest, AChestIsBookedOncePerVariant) {
    ActiveRewardsState state = State({InInbox({{&test.gold, 5}, {&test.gems, 2}})});
    // Asking for the chest's items books them too, without a call to CreateRewardItem. With an
    // empty stock the starts move to 5 and 2; booking twice would make them 10 and 4.
    const std::vector<RewardItem> items = state.GetAllItemsInChest({{&test.gold, 5}, {&test.gems, 2}});
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].item, &test.gold);
    bool unlocked = false;
    EXPECT_EQ(state.GetStartAmount("gold", unlocked), 5);
    EXPECT_EQ(state.GetStartAmount("gems", unlocked), 2);
}

TEST_F(ActiveRewardsStateTest, AnInboxRewardTracksItsChestAndItsLooseLootBoth) {
    test.player.items.AddItem(&test.gold, 40);
    test.player.items.AddItem(&stone, 3);
    // Owned but not maxed out, so the stones stay stones and the fox counts as unlocked even
    // though 3 + 2 is short of the 10 for an unlock.
    test.player.units.AddUnit(&fox, false, false);
    std::shared_ptr<RewardResult> reward = InInbox({{&stone, 2}});
    reward->chestResult = std::make_shared<ChestResult>();
    // The gold sits only in the chest and the stones only in the loose loot, so each start below
    // is right only if the state tracks that part of the reward.
    reward->chestResult->containedLoot.emplace().items = {{&test.gold, 10}};

    ActiveRewardsState state = State({reward});
    const RewardItem chestGold = state.CreateRewardItem({&test.gold, 10}, true);
    EXPECT_EQ(chestGold.inventoryAmountBeforeCountUp, 40);
    const RewardItem looseStones = state.CreateRewardItem({&stone, 2}, true);
    EXPECT_EQ(looseStones.inventoryAmountBeforeCountUp, 3) << "the loose stones count from the stock";
    EXPECT_TRUE(looseStones.creatureUnlocked) << "the owned creature is not shown as new";
}

TEST(LootSorter, OrdersByRarityThenTypeThenTheLargerAmount) {
    TestPlayer test;
    const ItemConfig& common = test.AddItem("common_dust", ItemType::Materials, Rarity::Common);
    const ItemConfig& rareStone = test.AddItem("rare_stone", ItemType::CreatureStone, Rarity::Rare);
    const ItemConfig& rareIdol = test.AddItem("rare_idol", ItemType::Idol, Rarity::Rare);
    const ItemConfig& rareCoins = test.AddItem("rare_coins", ItemType::Currency, Rarity::Rare);
    const ItemConfig& rareSpell = test.AddItem("rare_spell", ItemType::HeroSpell, Rarity::Rare);
    // Out of order on purpose, with the two stone entries apart. Sorting has to bring the common
    // item to the front, then the rare ones by type, and put 9 stones before 5.
    std::vector<ItemAmountConfig> items = {{&rareSpell, 1}, {&rareCoins, 1}, {&rareStone, 5},
                                           {&rareIdol, 1},  {&rareStone, 9}, {&common, 1}};
    LootSorter::SortItems(items);
    std::vector<std::pair<const ItemConfig*, int>> order;
    for (const ItemAmountConfig& entry : items) {
        order.emplace_back(entry.item, entry.amount);
    }
    const std::vector<std::pair<const ItemConfig*, int>> expected = {{&common, 1},   {&rareStone, 9}, {&rareStone, 5},
                                                                     {&rareIdol, 1}, {&rareCoins, 1}, {&rareSpell, 1}};
    EXPECT_EQ(order, expected);

    std::vector<RewardItem> rewards = {{.item = &rareCoins, .amount = 1}, {.item = &common, .amount = 1}};
    // Reward items follow the same rule of the lower rarity first.
    LootSorter::SortRewardItems(rewards);
    EXPECT_EQ(rewards[0].item, &common);

    // The smaller number sorts first, so stones lead among items of one rarity.
    EXPECT_EQ(LootSorter::GetCategorySortOrder(ItemType::CreatureStone), 0);
    EXPECT_EQ(LootSorter::GetCategorySortOrder(ItemType::PlayPass), 14);
    EXPECT_EQ(LootSorter::GetCategorySortOrder(ItemType::SpellDust), 99);
}

TEST(ItemAmountComparer, PutsStonesThenHardCurrencyGoldAndRaidTicketsFirst) {
    TestPlayer test;
    // Ties a config to a catalogue item of the same id, since the comparer works on catalogue
    // items. The config keeps only a pointer to the asset, so the assets are locals that outlive
    // the comparer.
    const auto addItem = [&test](const std::string& id, ItemType type, Item& asset) -> ItemConfig& {
        ItemConfig& item = test.AddItem(id, type);
        asset.id = id;
        item.asset = &asset;
        return item;
    };
    Item stoneAsset;
    Item gemsAsset;
    Item goldAsset;
    Item ticketAsset;
    Item otherAsset;
    addItem("stone", ItemType::CreatureStone, stoneAsset);
    // Three of the items share the type Currency, so type alone cannot order them; the standard
    // items tell which is which. They are set before the comparer is built.
    test.content.standardItems.hcItem = &addItem("hard_currency", ItemType::Currency, gemsAsset);
    test.content.standardItems.goldItem = &addItem("soft_currency", ItemType::Currency, goldAsset);
    test.content.standardItems.raidTicketItem = &addItem("raid_ticket", ItemType::Currency, ticketAsset);
    addItem("dust", ItemType::Materials, otherAsset);

    const ItemAmountComparer comparer(test.content);
    const std::vector<const Item*> order = {&stoneAsset, &gemsAsset, &goldAsset, &ticketAsset, &otherAsset};
    for (size_t a = 0; a < order.size(); ++a) {
        // The same item with different amounts compares as equal: the amount plays no part in this
        // order.
        EXPECT_EQ(comparer.Compare({order[a], 1}, {order[a], 2}), 0);
        // Compares all ten pairs both ways, so the order has to hold between distant items too and
        // turn round when the sides are swapped.
        for (size_t b = a + 1; b < order.size(); ++b) {
            EXPECT_LT(comparer.Compare({order[a], 1}, {order[b], 1}), 0) << order[a]->id << " " << order[b]->id;
            EXPECT_GT(comparer.Compare({order[b], 1}, {order[a], 1}), 0) << order[b]->id << " " << order[a]->id;
        }
    }
}

}  // namespace
}  // namespace grix
