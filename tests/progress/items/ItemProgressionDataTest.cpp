/*
 * Exercises the player's inventory through a TestPlayer whose content is set up in code: adding,
 * consuming, crafting, saving, converting a unit's stones into keys, and paying for missing gold
 * with gems. The fixture configures content, binds the player and then calls the inventory, so
 * changes to bound content are followed by another bind where a test class adds a gem pack.
 * Additions can be recorded through a static event, which lets the tests check what is announced
 * as well as what is stored. Errors that a call is meant to log are registered with TestLog before
 * that call.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/store/Recipe.h"
#include "engine/device/DeviceClock.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class Inventory : public testing::Test, public Tracked {
protected:
    Inventory() {
        // Item timestamps are taken from the device clock, so a fixed start lets the tests compare
        // exact milliseconds.
        engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(1'700'000'000'000));
        // These two lists belong together: 10 stones turn into 1 key. With 25 stones that gives 2
        // keys and leaves 5 stones.
        test.content.gemTransmutationConfig->gemAmounts = {10};
        test.content.gemTransmutationConfig->keyAmounts = {1};
        // The upgrade table has a single rank with a single slot, so filling slot 0 is enough to
        // leave the unit nothing to upgrade.
        fox.upgradeTable.emplace().ranks = {{.slots = {{}}}};
        test.Bind();
    }

    // Must be called before stones are added, because the conversion depends on the unit being
    // owned with its whole upgrade table used up.
    void MaxOutFox() {
        UnitProgress& owned = *test.player.units.AddUnit(&fox, false, false);
        owned.filledRuneSlots = {0};
    }

    /// Keeps every addition in `added`, as item id and amount, in the order in which they were raised.
    void RecordAdditions() {
        // The event is static and not tied to this fixture's inventory. The handler captures the
        // fixture to reach its list, so it must not run after the fixture is gone.
        ItemProgressionData::onItemAdded.Subscribe(
            this, [this](const ItemConfig* item, int amount, bool, DateTime) { added.emplace_back(item->id, amount); });
    }

    // Has to stay the first field: the references below are initialized from it in declaration
    // order, and the stone in turn needs the unit.
    TestPlayer test;
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    const ItemConfig& stone = *fox.gem;
    const ItemConfig& ore = test.AddItem("ore", ItemType::Materials);
    ItemProgressionData& items = test.player.items;
    std::vector<std::pair<std::string, int>> added;
};

TEST_F(Inventory, AFirstAdditionIsNewAndStampedAndALaterOneIsNot) {
    items.AddItem(&ore, 5);
    EXPECT_EQ(items.GetAmountOf(&ore), 5);
    EXPECT_EQ(items.newItems, std::vector<std::string>{"ore"});
    EXPECT_EQ(items.GetItemTimestamp("ore"), DateTime::FromUnixMilliseconds(1'700'000'000'000));

    // The later addition moves the timestamp forward by these two seconds, to 1'700'000'002'000,
    // although it does not mark the item as new again.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(2));
    // Viewing clears the new mark. The addition that follows must not bring it back, since the
    // item is already held.
    items.ViewItem(&ore);
    items.AddItem(&ore, 3);
    EXPECT_EQ(items.GetAmountOf(&ore), 8);
    EXPECT_TRUE(items.newItems.empty());
    EXPECT_EQ(items.GetItemTimestampMillis("ore"), 1'700'000'002'000);

    // This overload takes the item's id, and its last argument marks the addition as a grant. The
    // amount still arrives, but the new mark is left off.
    items.AddItem(test.gold.id, 100, true);
    EXPECT_FALSE(items.IsNewItem(&test.gold)) << "what the server or the start state grants is not new";
}

TEST_F(Inventory, AttunementExperienceGoesToTheSpellsAndEnergyToTheEnergyRecord) {
    ItemConfig& attunement = test.AddItem("attunement_xp", ItemType::Currency);
    // The content has to point at this item for it to act as attunement experience; the id alone
    // is just a label made up for the test.
    test.content.standardItems.attunementXp = &attunement;
    ItemConfig& energy = test.AddItem("energy", ItemType::Energy);
    RecordAdditions();

    items.AddItem(&attunement, 30);
    items.AddItem(&energy, 5);
    EXPECT_FALSE(items.GetAllItems().contains("attunement_xp"));
    EXPECT_FALSE(items.GetAllItems().contains("energy")) << "the server never holds energy in the inventory";
    EXPECT_EQ(test.player.energy.energyWhenUpdated, 5);
    // Neither item gets an inventory entry, yet both additions are still announced with their full
    // amounts, so listeners cannot assume that an announced item can be found in the inventory.
    EXPECT_EQ(added, (std::vector<std::pair<std::string, int>>{{"attunement_xp", 30}, {"energy", 5}}));
}

TEST_F(Inventory, StonesOfAMaxedOutUnitTurnIntoKeysBeforeTheyAreAnnounced) {
    MaxOutFox();
    RecordAdditions();

    // Two lots of 10 become 2 keys and 5 stones remain. The keys are announced first, and the
    // stones are then announced with the 25 that came in, not with the 5 that stayed.
    items.AddItem(&stone, 25);
    EXPECT_EQ(items.GetAmountOf(&stone), 5);
    EXPECT_EQ(items.GetAmountOf(&test.keys), 2);
    EXPECT_EQ(added, (std::vector<std::pair<std::string, int>>{{"transmutation_key", 2}, {stone.id, 25}}));

    // With the last argument set, all 25 stones are added to the 5 left over, which makes 30.
    items.AddItem(&stone, 25, true);
    EXPECT_EQ(items.GetAmountOf(&stone), 30) << "a cheat is not transmuted";
}

TEST_F(Inventory, ConsumesOnlyWhatIsHeld) {
    items.AddItem(&ore, 4);
    int consumed = 0;
    ItemProgressionData::onItemConsumed.Subscribe(this, [&consumed] { ++consumed; });

    // An amount of 0 succeeds but raises no event, so the counter stays at 0.
    EXPECT_TRUE(items.TryConsumeItem(&ore, 0));
    EXPECT_EQ(consumed, 0);
    // A request for more than is held fails as a whole: the 4 pieces stay, and no part is taken.
    EXPECT_FALSE(items.TryConsumeItem(&ore, 5));
    EXPECT_FALSE(items.TryConsumeItem(&test.gold, 1));
    EXPECT_EQ(items.GetAmountOf(&ore), 4);
    EXPECT_TRUE(items.TryConsumeItem(&ore, 4));
    // Consuming the last piece erases the entry instead of leaving it at 0. Adding an amount of 0,
    // in contrast, creates an entry that stays.
    EXPECT_FALSE(items.GetAllItems().contains("ore"));
    EXPECT_EQ(consumed, 1);

    TestLog::ExpectError("Failed to consume cost amount.");
    items.AddItem(&test.gems, 3);
    // The ore is used up by now, so the first half of the cost fails and logs the error. The gems
    // are charged all the same, 3 - 2 = 1, so a cost is not paid as all or nothing here.
    items.ConsumeCost(Cost(&ore, 1, &test.gems, 2));
    EXPECT_EQ(items.GetAmountOf(&test.gems), 1) << "the other entry is still paid";
}

TEST_F(Inventory, TakesADelayedRewardOutOfTheServersCountsThroughKeys) {
    MaxOutFox();
    const ItemAmountConfig stones(&stone, 25);

    ItemProgressionData::Counts counts{{stone.id, 3}, {"transmutation_key", 5}};
    // The 3 stones in the counts fall 22 short of 25. Keys are turned back in whole lots of 10, so
    // 3 keys give 30 stones: 3 + 30 - 25 = 8 stones and 5 - 3 = 2 keys remain.
    EXPECT_TRUE(ItemProgressionData::RemoveItem(stones, counts, test.content, test.player.units));
    EXPECT_EQ(counts, (ItemProgressionData::Counts{{stone.id, 8}, {"transmutation_key", 2}}));

    TestLog::ExpectError("Failed to remove 3 transmutation_key from player state");
    // The same 3 keys are needed, but there are 2, so the removal reports failure and logs the
    // number it needed.
    ItemProgressionData::Counts fewKeys{{stone.id, 3}, {"transmutation_key", 2}};
    EXPECT_FALSE(ItemProgressionData::RemoveItem(stones, fewKeys, test.content, test.player.units));

    ItemProgressionData::Counts ores{{"ore", 2}};
    // A failed removal leaves the count alone, which is why the next one still finds both pieces.
    // Reaching 0 then erases the entry.
    EXPECT_FALSE(ItemProgressionData::RemoveItem(ItemAmountConfig(&ore, 3), ores, test.content, test.player.units));
    EXPECT_TRUE(ItemProgressionData::RemoveItem(ItemAmountConfig(&ore, 2), ores, test.content, test.player.units));
    EXPECT_TRUE(ores.empty());
}

TEST_F(Inventory, GearKeepsTheVariantsThatWereGrantedBeforeIt) {
    ItemConfig& helmet = test.AddItem("helmet", ItemType::Equipment);
    // Variants are bits of a mask, with bit 0 for index 0. This default is merged in when the
    // helmet is first added.
    helmet.equipment.emplace().defaultUnlockedVariants = 0b1;
    // The grant arrives while no helmet is held. Adding the helmet must combine 0b100 with the
    // default 0b1 into 0b101 and not overwrite it.
    items.AddUnlockedItemVisualVariant("helmet", 0b100);

    items.AddItem(&helmet, 1);
    EXPECT_EQ(items.unlockedItemVisualVariants.GetOr("helmet"), 0b101u);
    EXPECT_TRUE(items.IsItemVisualVariantUnlocked(&helmet, 2));
    EXPECT_TRUE(items.IsItemVisualVariantUnlocked(&helmet, 32)) << "index 32 reads bit 0 again";
    EXPECT_FALSE(items.IsItemVisualVariantUnlocked(&helmet, 1));

    // Bit 40 lies outside the low 32 bits. Index 31 still finds it, as a 32-bit mask would when
    // widened with its sign, so indices from 31 up do not pick out one bit each.
    items.unlockedItemVisualVariants["helmet"] = uint64_t{1} << 40;
    EXPECT_TRUE(items.IsItemVisualVariantUnlocked(&helmet, 31)) << "index 31 reads every bit from 31 up";
    EXPECT_FALSE(items.IsItemVisualVariantUnlocked(&ore, 0));
}

TEST_F(Inventory, CraftingPaysEverythingBeforeItMakesAnything) {
    Recipe& refine = test.content.Make<Recipe>();
    // Ore is both a component and the result, which shows whether newly made ore could wrongly pay
    // for a later round of the same call.
    refine.components = {ItemAmountConfig(&ore, 3), ItemAmountConfig(&test.gold, 10)};
    refine.result = {ItemAmountConfig(&ore, 1)};
    items.AddItem(&ore, 7);
    items.AddItem(&test.gold, 25);

    // The scarcest component decides: 7 / 3 and 25 / 10 both round down to 2.
    EXPECT_EQ(items.GetMaxItemsCraftable(refine, false), 2);
    EXPECT_EQ(items.GetMaxItemsCraftable(refine, true), 2);
    // Three rounds would need 9 ore. The refusal takes nothing, so the next call still has all 7
    // ore and 25 gold to work with.
    EXPECT_FALSE(items.CraftLocally(&refine, 3, false));
    EXPECT_TRUE(items.CraftLocally(&refine, 2, false));
    EXPECT_EQ(items.GetAmountOf(&ore), 7 - 6 + 2);
    EXPECT_EQ(items.GetAmountOf(&test.gold), 5);

    const Recipe goldOnly{.components = {ItemAmountConfig(&test.gold, 1)}};
    // The flag leaves gold out of the count. With no other component there is no limit left, and
    // the result is INT_MAX rather than 0.
    EXPECT_EQ(items.GetMaxItemsCraftable(goldOnly, true), INT_MAX);
    TestLog::ExpectError("Trying to craft with null recipe");
    EXPECT_FALSE(items.CraftLocally(nullptr, 1, false));
}

TEST_F(Inventory, SavesAndReadsBackTheSameText) {
    items.AddItem(&ore, 5);
    items.AddItem(&test.gold, 0);
    items.QueueItemToBeInspected(&ore);
    // Bit 50 does not fit into 32 bits, so the round trip also proves that the mask is written and
    // read at its full width.
    items.AddUnlockedItemVisualVariant("ore", uint64_t{1} << 50);

    const std::string text = ToJson(items, {.omitDefaults = true});
    ItemProgressionData read;
    ReadJson(text, read);
    // Comparing the text of a second save covers the saved fields at once, without needing an
    // equality operator for the whole inventory.
    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);
    EXPECT_EQ(read.GetAmountOf("gold"), 0);
    EXPECT_TRUE(read.GetAllItems().contains("gold")) << "an entry at 0 stays";
}

class TradeIn : public Inventory {
protected:
    TradeIn() {
        // 10 gems for each 100 gold.
        test.AddGoldForGems(100, 10);
        items.AddItem(&test.gold, 100);
        // The base constructor has already bound the player, but the gem pack was added after
        // that, so the player is bound again.
        test.Bind();
    }

    // Gold comes first in the list on purpose: a check that stopped once gems cover the gold would
    // miss the ore behind it.
    bool Affords(int gold, int ores) const {
        return items.HasItemAmountsWithDiamondTradeIn(
            {ItemAmountConfig(&test.gold, gold), ItemAmountConfig(&ore, ores)});
    }
};

TEST_F(TradeIn, GemsCoverMissingGoldOnlyWhenEverythingElseIsHeld) {
    items.AddItem(&test.gems, 20);
    // The player holds 100 gold, so 200 are missing. That is two packs, or exactly the 20 gems
    // held.
    EXPECT_TRUE(Affords(300, 0));
    EXPECT_FALSE(Affords(301, 0)) << "three packs cost 30 gems";
    EXPECT_FALSE(Affords(300, 5)) << "an entry after the gold is looked at too";

    items.AddItem(&ore, 5);
    EXPECT_TRUE(Affords(300, 5));
    // Gems stand in for gold and not for ore: one missing ore fails the check even though the gold
    // is held.
    EXPECT_FALSE(items.HasItemAmountsWithDiamondTradeIn({ItemAmountConfig(&ore, 6), ItemAmountConfig(&test.gold, 1)}));
    EXPECT_TRUE(items.HasItemAmountsWithDiamondTradeIn(Cost(&test.gold, 250, &ore, 5)));
}

TEST_F(TradeIn, APriceInGoldAloneNeedsNoGemsWhileTheGoldLasts) {
    // The arguments are a unit price and a quantity. 50 * 2 is the 100 gold held, while 60 * 2
    // lacks 20 and needs a whole pack for 10 gems.
    EXPECT_TRUE(items.CanAffordProductWithGemTradeIn(50, 2));
    EXPECT_FALSE(items.CanAffordProductWithGemTradeIn(60, 2));
    items.AddItem(&test.gems, 10);
    EXPECT_TRUE(items.CanAffordProductWithGemTradeIn(60, 2));
    EXPECT_TRUE(items.CanBuyGoldForDiamonds(100));
    // The gold already held does not count here. 101 gold takes two packs for 20 gems, although
    // the player would be just 1 short.
    EXPECT_FALSE(items.CanBuyGoldForDiamonds(101));
}

TEST_F(TradeIn, ACostOfMoreThanTwoItemsKeepsTheFirstTwo) {
    TestLog::ExpectError("No support for more than 2 cost items");
    // A Cost has room for two entries, so the gems in third place are dropped and the error is
    // logged.
    const Cost cost = ItemProgressionData::FromList({{&ore, 1}, {&test.gold, 2}, {&test.gems, 3}});
    EXPECT_EQ(cost.itemCost1.item, &ore);
    EXPECT_EQ(cost.itemCost2.amount, 2);

    std::vector<CostAmount> merged{{&ore, 1}};
    // An item already in the list gets its amount raised, 1 + 4 = 5; an unknown one is appended.
    ItemProgressionData::MergeItemAmountIntoList(merged, {&ore, 4});
    ItemProgressionData::MergeItemAmountIntoList(merged, {&test.gold, 2});
    EXPECT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].amount, 5);
    // The result is a position in the list, not an amount: gold sits at index 1 with an amount of
    // 2, and -1 means that the id is absent.
    EXPECT_EQ(ItemProgressionData::GetFromList(merged, "gold"), 1);
    EXPECT_EQ(ItemProgressionData::GetFromList(merged, "gems"), -1);
}

}  // namespace
}  // namespace grix
