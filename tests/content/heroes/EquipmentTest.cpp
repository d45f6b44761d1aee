/*
 * Checks how gear defaults, time-limited sets, item variants and worn outfits behave. The fixture
 * fills a GameConfig with gear items and then calls gear.Init, which derives the default outfit
 * from those items, so content must be in place first and Init must run again after a change to
 * the starting pieces. Tests then pass EquipmentMap values, which pair slots with item ids and
 * variant indices, through the gear config and compare the results. The last two tests need no
 * content and exercise EquipmentMap alone.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using enum EquipmentSlot;

/// A starting piece "start_<slot>" and a piece "knight_<slot>" of a set that ends in 2030, for every gear slot.
class EquipmentTest : public testing::Test {
protected:
    EquipmentTest() {
        EquipmentSetConfig& knight = content.Add(gear.equipmentSets, "knight");
        knight.activeTimeSlot = TimeSlot{DateTime(2020, 1, 1), DateTime(2030, 1, 1)};
        for (const EquipmentSlot slot : EquipmentConfig::equipmentSlots) {
            // Each knight piece keeps the address of the set, so the set has to be added first and
            // must stay where it is.
            content.Add(content.items, "knight_" + EnumName(slot)).equipment = {.slot = slot, .set = &knight};
            content.Add(content.items, "start_" + EnumName(slot)).equipment = {.slot = slot, .startEquipped = true};
        }
        // Gives Head a second starting piece, added after start_Head, so that the choice between
        // two candidates is tested.
        content.Add(content.items, "late_Head").equipment = {.slot = Head, .startEquipped = true};
        content.listsOfInts["hero_gear_unlock_variation_diamond_cost"] = {10, 20, 30, 40, 50};
        content.listsOfInts["hero_gear_update_rarity_gold_cost"] = {1};
        gear.Init(content);
    }

    GameConfig content;
    EquipmentConfig& gear = *content.equipmentConfig;
};

TEST_F(EquipmentTest, TheFirstStartingPieceOfEachSlotIsTheDefault) {
    EXPECT_EQ(gear.GetDefaultItemIdForEquipmentSlot(Head), "start_Head");
    EXPECT_EQ(gear.defaultEquipment.GetCount(), 8);
    EXPECT_EQ(gear.defaultEquipmentComplete.GetCount(), 12);

    content.items.erase("start_Feet");
    TestLog::ExpectError("Missing default item for EquipmentSlot: Feet");
    // Init rebuilds the defaults from the items that are left: a missing piece is logged and its
    // slot stays empty instead of keeping the old id.
    gear.Init(content);
    EXPECT_FALSE(gear.defaultEquipment.HasEquipmentInSlot(Feet));
}

TEST_F(EquipmentTest, ExpiredAndUnknownPiecesGiveWayToTheDefault) {
    // The second list holds variant indices by slot, so Head wears variant 2 of its piece.
    const EquipmentMap worn = {{{Head, "knight_Head"}, {Body, "gone"}, {Eyes, "gone"}}, {{Head, 2}}};

    EXPECT_EQ(gear.GetAvailableEquipment(worn, DateTime(2025, 1, 1)).GetEquipmentInSlot(Head), "knight_Head");

    const EquipmentMap later = gear.GetAvailableEquipment(worn, DateTime(2031, 1, 1));
    // Head has expired and Body is unknown, so both get their starting piece. The unknown Eyes
    // piece is dropped, as no default replaces it.
    EXPECT_EQ(later.map.Values(), (std::vector<std::string>{"start_Head", "start_Body"}));
    // The variant index belongs to the slot and outlives the swap of the item.
    EXPECT_EQ(later.GetVariantIndexForSlot(Head), 2);
    EXPECT_EQ(gear.GetAvailableEquipmentWithDefaultInMissingSlots(worn, DateTime(2031, 1, 1)).GetCount(), 8);
}

TEST_F(EquipmentTest, ASetIsCompleteWithSevenPlainPiecesWhateverTheWeapon) {
    EquipmentMap outfit = gear.GetDesignedSet("knight");
    // The weapon is the starting one even though knight_Weapon belongs to the set, so completeness
    // can't depend on it.
    EXPECT_EQ(outfit.GetEquipmentInSlot(Weapon), "start_Weapon");
    outfit.SetEquipmentInSlot(Hair, "any", 0);
    EXPECT_EQ(outfit.IsCompleteDesignedSet(content), "knight");

    // Each copy breaks one condition: a variant other than 0, a piece from outside the set, or an
    // empty slot. Any one of them is enough to lose the set.
    EquipmentMap dyed = outfit;
    dyed.SetVariantInSlot(Body, 1);
    EquipmentMap mixed = outfit;
    mixed.SetEquipment(*content.GetItem("start_Feet"));
    EquipmentMap barefoot = outfit;
    barefoot.ClearSlot(Feet);
    for (const EquipmentMap& spoiled : {dyed, mixed, barefoot}) {
        EXPECT_EQ(spoiled.IsCompleteDesignedSet(content), std::nullopt);
    }
}

TEST_F(EquipmentTest, AVariantIsOneRecordAndCostsDiamondsByRarity) {
    ItemConfig& helmet = Edit(content.GetItem("knight_Head"));
    helmet.displayName = "items/helmet";
    helmet.rarity = Rarity::Mythical;
    helmet.equipment->gearLevel = 7;
    helmet.equipment->variants.resize(3);

    const ItemConfig* variant = content.GetItemWithVariant("knight_Head", 2);
    // Both routes must return the same address, so a variant can be compared by pointer like any
    // other item.
    EXPECT_EQ(variant, helmet.ToItemVisuals(2).config);
    EXPECT_EQ(variant->displayName, "[term:equipment/equipment_variant_name&equipment=items/helmet]");
    EXPECT_EQ(variant->equipment->variantIndex, 2);
    // The variant doesn't take over the gear level of 7, and making it leaves the base item
    // unchanged.
    EXPECT_EQ(variant->equipment->gearLevel, 0);
    EXPECT_EQ(helmet.equipment->gearLevel, 7);
    // Rarity picks the price: Mythical takes the fifth entry, 50. Picking by variant index 2 would
    // give 30.
    EXPECT_EQ(helmet.GetVariantUnlockCost(content, 2).itemCost1.amount, 50);

    // Three variants allow indices 0 to 2, so 3 is logged and falls back to the base item.
    TestLog::ExpectError("variant that doesn't exist (knight_Head: variantIndex = 3)");
    EXPECT_EQ(content.GetItemWithVariant("knight_Head", 3), &helmet);
}

TEST(EquipmentMap, ComparesWhatItIsNotToldToOverlook) {
    const EquipmentMap plain = {{{Head, "cap"}}};
    const struct {
        const char* name;
        EquipmentMap other;
        bool ignoreAppearances;
        bool equal;
    } cases[] = {
        {"hair overlooked", {{{Head, "cap"}, {Hair, "red"}}}, true, true},
        {"hair", {{{Head, "cap"}, {Hair, "red"}}}, false, false},
        {"eyes always count", {{{Head, "cap"}, {Eyes, "blue"}}}, true, false},
        {"a stored 0 is no variant", {{{Head, "cap"}}, {{Head, 0}}}, false, true},
        {"variant", {{{Head, "cap"}}, {{Head, 1}}}, false, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing in both orders catches a check that walks the slots of one map only and misses
        // an extra piece in the other.
        EXPECT_EQ(EquipmentMap::IsEqual(plain, c.other, false, c.ignoreAppearances, false), c.equal);
        EXPECT_EQ(EquipmentMap::IsEqual(c.other, plain, false, c.ignoreAppearances, false), c.equal);
    }
}

TEST(EquipmentMap, SurvivesTheSaveFile) {
    const EquipmentMap outfit = {{{Weapon, "axe"}, {Head, "cap"}}, {{Weapon, 3}}};

    EXPECT_TRUE(EquipmentMap::IsEqual(FromJson<EquipmentMap>(ToJson(outfit)), outfit, false, false, false));
}

}  // namespace
}  // namespace grix
