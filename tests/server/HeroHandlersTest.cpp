/*
 * Sends wardrobe, equipment and purchase events to a running server and checks the outcome, the
 * gold paid and the outfits that the hero's state then shows. SetUp leaves each test a claimed
 * start state, one helmet of a second set and gold to spend. Expected gold prices come from the
 * packaged content, so a change of balance there does not break the tests. A hero's state is a
 * snapshot, so it is fetched again after the events whose effect is checked.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/OrderedMap.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "messages/common/EquipmentDto.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

/// A new player's hero after its start state, with the second set's helmet.
class HeroHandlersTest : public HandlerTest {
protected:
    // The asserts are fatal, and gtest skips a test's body when SetUp fails that way, so no test
    // runs on a half-prepared player.
    void SetUp() override {
        ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
        ASSERT_EQ(OutcomeOf(Cheat("helm", "CHEAT__GIVE_ITEM", R"({"itemId":"item_gear_skald_head","amount":1})")),
                  "SUCCESS");
        ASSERT_EQ(OutcomeOf(Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":50000})")),
                  "SUCCESS");
    }

    // Null when no outfit has that id; entries without a value are passed over. The pointer leads
    // into `hero`, which must outlive it.
    const WardrobeSlotDto* Outfit(const HeroPlayerStateDto& hero, const std::string& id) {
        for (const auto& slot : hero.equipment->wardrobeSlots) {
            if (slot && slot->wardrobeSlotId == id) {
                return &*slot;
            }
        }
        return nullptr;
    }
};

TEST_F(HeroHandlersTest, AnOutfitIsSavedForTheGoldOfWhatChangedAndWornAgainLater) {
    const std::string save = R"({"wardrobeSlotId":"0","sourceWardrobeSlotId":"","items":{"item_gear_wanderer_head":0},)"
                             R"("applyEquipment":true})";
    ASSERT_EQ(OutcomeOf(Plain("first", "UPDATE_WARDROBE_SLOT", save)), "SUCCESS");
    // Measured after the first save, so whatever that one cost stays out of the sum.
    const int goldBefore = Held(Hero(), "currency_gold");

    // The outfit is its own source here, so the helmet is the only difference to pay for.
    const std::string change = R"({"wardrobeSlotId":"0","sourceWardrobeSlotId":"0","items":{"item_gear_skald_head":0},)"
                               R"("applyEquipment":true})";
    ASSERT_EQ(OutcomeOf(Plain("change", "UPDATE_WARDROBE_SLOT", change)), "SUCCESS");
    HeroPlayerStateDto hero = Hero();
    // Each call builds its own content; both live until the end of this statement, long enough for
    // the item's reference.
    const int price = PackagedContent()->equipmentConfig->GetChangeEquipmentSlotGoldCost(
        *PackagedContent()->GetItem("item_gear_skald_head"));
    EXPECT_EQ(Held(hero, "currency_gold"), goldBefore - price);
    ASSERT_NE(Outfit(hero, "0"), nullptr);
    // Variant 0 is a valid value, so -1 stands for a piece that is missing from the outfit.
    EXPECT_EQ(Outfit(hero, "0")->items.GetOr("item_gear_skald_head", -1), 0);
    // The save also dressed the hero, as `applyEquipment` was true.
    EXPECT_EQ(hero.equipment->equipmentItems->head->itemId, "item_gear_skald_head");
    EXPECT_EQ(hero.equipment->currentWardrobeSlotId, "0");

    // Another look worn, then the saved outfit put on again.
    ASSERT_EQ(OutcomeOf(Plain("other", "APPLY_EQUIPMENTS",
                              R"({"wardrobeSlotId":"set_wanderer","equipments":{"Head":"item_gear_wanderer_head"},)"
                              R"("items":{"item_gear_wanderer_head":0}})")),
              "SUCCESS");
    // Shows that the other look really was worn; otherwise the check after the next event would
    // pass without anything having changed.
    EXPECT_EQ(Hero().equipment->equipmentItems->head->itemId, "item_gear_wanderer_head");
    // An empty id takes off what is in the slot, which works for Hair; the refusals further down
    // show that Head does not allow it.
    ASSERT_EQ(OutcomeOf(Plain("again", "APPLY_EQUIPMENTS",
                              R"({"wardrobeSlotId":"0","equipments":{"Head":"item_gear_skald_head","Hair":""},)"
                              R"("items":{"item_gear_skald_head":0}})")),
              "SUCCESS");
    hero = Hero();
    EXPECT_EQ(hero.equipment->equipmentItems->head->itemId, "item_gear_skald_head");
    EXPECT_FALSE(hero.equipment->equipmentItems->hair.has_value());
    EXPECT_EQ(hero.equipment->currentWardrobeSlotId, "0");
}

TEST_F(HeroHandlersTest, AnOutfitSavedFromADesignedSetPaysForWhatDiffersFromTheSetsOwnedPiecesAsTheClientDoes) {
    // The skald's helm over the default outfit is the set as this player owns it.
    const auto content = PackagedContent();
    EquipmentMap look = content->equipmentConfig->GetDefaultEquipmentSetCopy();
    look.SetEquipmentInSlot(EquipmentSlot::Head, "item_gear_skald_head", 0);
    OrderedMap<std::string, int> items;
    // Turns the look from slot and item into the request's form, item and variant index.
    for (const auto& [slot, itemId] : look.map) {
        items.insert_or_assign(itemId, look.GetVariantIndexForSlot(slot));
    }
    // Saves the outfit to slot "0" with the skald set as its source and returns the gold it took,
    // as the difference between two fetched states. A refusal is recorded under the event's id and
    // the price is still returned.
    const auto save = [&](const std::string& id, const OrderedMap<std::string, int>& outfit) {
        const std::string request = fmt::format(
            R"({{"wardrobeSlotId":"0","sourceWardrobeSlotId":"set_skald","items":{},"applyEquipment":true}})",
            ToJson(outfit));
        const int before = Held(Hero(), "currency_gold");
        EXPECT_EQ(OutcomeOf(Plain(id, "UPDATE_WARDROBE_SLOT", request)), "SUCCESS") << id;
        return before - Held(Hero(), "currency_gold");
    };
    EXPECT_EQ(save("as-owned", items), 0) << "the set as owned costs nothing";

    const ItemConfig& hood = *content->GetItem("item_gear_wanderer_head");
    // The skald helm has to go before the hood comes in, or the outfit would hold two pieces for
    // the head. The hood is then the one piece that differs from the look that cost 0, so its
    // price is the whole charge.
    items.erase("item_gear_skald_head");
    items.insert_or_assign(hood.id, 0);
    EXPECT_EQ(save("other-helmet", items), content->equipmentConfig->GetChangeEquipmentSlotGoldCost(hood));

    // The default set as the player holds it, appearance pieces and all, is what the client shows as unchanged.
    OrderedMap<std::string, int> wanderer;
    // Picks the pieces of the set that the hero holds. Held comes last in the condition because it
    // fetches the state from the server, which is spared for items outside the set.
    for (const auto& [itemId, item] : content->items) {
        if (item->equipment && item->equipment->set != nullptr && item->equipment->set->id == "set_wanderer" &&
            Held(Hero(), itemId) > 0) {
            wanderer.insert_or_assign(itemId, 0);
        }
    }
    // Without the hair among the pieces, a price of 0 would say nothing about appearance pieces.
    ASSERT_TRUE(wanderer.contains("item_gear_wanderer_hair"));
    const std::string request = fmt::format(
        R"({{"wardrobeSlotId":"0","sourceWardrobeSlotId":"set_wanderer","items":{},"applyEquipment":true}})",
        ToJson(wanderer));
    // Measured by hand, as `save` always names the skald set as the source.
    const int before = Held(Hero(), "currency_gold");
    EXPECT_EQ(OutcomeOf(Plain("wanderer-as-held", "UPDATE_WARDROBE_SLOT", request)), "SUCCESS");
    EXPECT_EQ(before - Held(Hero(), "currency_gold"), 0) << "its appearance pieces are the set's own";
}

TEST_F(HeroHandlersTest, OutfitsOfPiecesOrColoursNotOwnedAreRefusedAndChangeNothing) {
    struct Case {
        std::string id;
        std::string type;
        std::string request;
        std::string expected;
    };
    // Each row breaks one rule. Requests that make sense but ask for something the player does not
    // have, such as the skald body, variant 1 of the helm or outfit "7", expect "not_allowed".
    // Those that cannot be right for any player, such as gold as a garment, an emptied Head or a
    // helm on the Feet, expect "bad_request".
    const std::vector<Case> cases = {
        {"unowned-piece", "UPDATE_WARDROBE_SLOT",
         R"({"wardrobeSlotId":"0","sourceWardrobeSlotId":"0","items":{"item_gear_skald_body":0}})", "not_allowed"},
        {"locked-colour", "UPDATE_WARDROBE_SLOT",
         R"({"wardrobeSlotId":"0","sourceWardrobeSlotId":"0","items":{"item_gear_skald_head":1}})", "not_allowed"},
        {"no-such-outfit", "UPDATE_WARDROBE_SLOT",
         R"({"wardrobeSlotId":"7","sourceWardrobeSlotId":"0","items":{"item_gear_skald_head":0}})", "not_allowed"},
        {"no-equipment", "UPDATE_WARDROBE_SLOT",
         R"({"wardrobeSlotId":"0","sourceWardrobeSlotId":"0","items":{"currency_gold":0}})", "bad_request"},
        {"gear-slot-emptied", "APPLY_EQUIPMENTS", R"({"wardrobeSlotId":"0","equipments":{"Head":""}})", "bad_request"},
        {"wrong-slot", "APPLY_EQUIPMENTS", R"({"wardrobeSlotId":"0","equipments":{"Feet":"item_gear_skald_head"}})",
         "bad_request"},
        {"unowned-worn", "APPLY_EQUIPMENTS", R"({"wardrobeSlotId":"0","equipments":{"Body":"item_gear_skald_body"}})",
         "not_allowed"},
    };
    const HeroPlayerStateDto before = Hero();
    for (const Case& test : cases) {
        // An EXPECT with the row's id, so one wrong answer is named and the remaining rows still
        // run.
        EXPECT_EQ(OutcomeOf(Plain(test.id, test.type, test.request)), test.expected) << test.id;
    }
    // One comparison after all the rows: a refusal that took gold or added a wardrobe slot would
    // show here, though not which row did it.
    const HeroPlayerStateDto after = Hero();
    EXPECT_EQ(Held(after, "currency_gold"), Held(before, "currency_gold"));
    EXPECT_EQ(after.equipment->wardrobeSlots.size(), before.equipment->wardrobeSlots.size());
}

TEST_F(HeroHandlersTest, ABoughtWardrobeSlotCanHoldAnOutfit) {
    const auto product = PackagedContent()->standardProducts.wardrobeSlotProduct;
    ASSERT_NE(product, nullptr);
    const std::string save = R"({"wardrobeSlotId":"1","sourceWardrobeSlotId":"","items":{"item_gear_skald_head":0}})";
    // The same request is sent before and after the purchase, so the bought slot is what turns the
    // refusal into a success.
    EXPECT_EQ(OutcomeOf(Plain("before", "UPDATE_WARDROBE_SLOT", save)), "not_allowed");
    ASSERT_EQ(OutcomeOf(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":1000})")),
              "SUCCESS");
    // The purchase names its cost, 100 of the 1000 diamonds just given. Braces are doubled for
    // fmt, so the four at the end become the two that close `purchaseContext` and the request.
    const std::string buy = fmt::format(
        R"({{"productId":"{}","purchaseContext":{{"context":"HeroProfile","costs":{{"currency_diamonds":100}},)"
        R"("amount":1}}}})",
        product->productId);
    ASSERT_EQ(OutcomeOf(Plain("buy", "PURCHASE_PRODUCT_3", buy)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("after", "UPDATE_WARDROBE_SLOT", save)), "SUCCESS");
    // The pointer is only compared with null, since the state it leads into is gone after this
    // statement.
    ASSERT_NE(Outfit(Hero(), "1"), nullptr);
}

}  // namespace
}  // namespace grix
