/*
 * Checks how store products are priced, selected, shown and exported, using a small in-memory
 * GameConfig. The hero level picks a product's content tier, the amount picks a cost within that
 * tier, and earlier activations can raise the price. A product's state then decides through its
 * visualization variants where it is visible. The fixture is built anew for each test, so changes
 * to the content do not carry over. Expected errors are registered before the call that logs them.
 */
#include <limits>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/GameConfigExtension.h"
#include "content/store/OutputRecipesValuesAsFileUtil.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/Recipe.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/tuning/BuffConfig.h"
#include "core/collections/ListExtensions.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using Texts = std::vector<std::string>;

const DateTime kNow(2024, 5, 1);

// Holds a content set with two items, which the tests extend. The items are references into
// content, so adding more items must not move the existing ones.
class StoreTest : public testing::Test {
protected:
    // The body runs after the members are initialized, so both references already point at items
    // in content.
    StoreTest() {
        content.standardItems.goldItem = &gold;
        content.standardItems.hcItem = &diamond;
    }

    // Builds a product with one tier that sells goldAmount gold for price diamonds. It is not
    // registered in content; the caller places it in a purchase level.
    std::shared_ptr<const Product> AddGoldProduct(int goldAmount, int price) {
        auto product = std::make_shared<Product>();
        product->content.contentTiers = {{
            .costs = {ProductCost({{&diamond, price}})},
            .reward = Reward::CreateFromItemAmounts({{&gold, goldAmount}}),
        }};
        return product;
    }

    // Places a visualization of the tier at a location. Calls with the same location add to one
    // entry, which is how variants end up beside their base. The tier stores addresses of objects
    // made by content, so content must outlive it.
    void Show(ProductContentTier& tier, const std::string& location, const std::string& visualizationId,
              const std::string& templateId = "card") {
        auto& placement = content.Make<PlacementConfig>();
        placement.displayLocation = location;
        auto& visualization = content.Make<ProductVisualizationConfig>();
        visualization.productVisualizationId = visualizationId;
        visualization.templateId = templateId;
        tier.presentations.presentations[location].Add({&placement, &visualization});
    }

    // Makes one section per location, with red dots on, and keeps duplicates, which the layout
    // test relies on.
    static StoreTabConfig Tab(const std::string& id, const Texts& displayLocations) {
        StoreTabConfig tab{.tabId = id, .name = id};
        for (const std::string& location : displayLocations) {
            tab.sections.push_back({.header = location, .displayLocation = location});
            tab.sections.back().parameters = {.ShowRedDots = true};
        }
        return tab;
    }

    // Must be declared before gold and diamond: members are initialized in declaration order and
    // both are created through content.
    GameConfig content;
    ItemConfig& gold = content.Add(content.items, "gold");
    ItemConfig& diamond = content.Add(content.items, "diamond");
};

TEST_F(StoreTest, PricesRiseWithActivations) {
    // Row 2 raises the price after every 2 activations: units 1, 2 and 3 cost 10, 20 and 20. Row 3
    // runs past its percentages, so the last step of 20 goes on: 100 + 5 * 20 = 200 percent of 50
    // is 100. Row 4 rounds each unit down: 1.5, 1.5, 2.5 and 3.5 become 1, 1, 2 and 3. Row 5 is
    // the price of a whole pack of 10, not multiplied. Row 6 would be 3 billion, so it stops at
    // the largest int.
    const struct {
        ProductCost cost;
        // The first unit is priced at this activation, and each further unit at the next one.
        int activation;
        int amount;
        int price;
    } cases[] = {
        {ProductCost({{&gold, 10}}), 9, 3, 30},
        {ProductCost({{&gold, 10}}, 2), 1, 3, 10 + 20 + 20},
        {ProductCost({{&gold, 50}}, 0, std::vector{100, 120}), 5, 1, 100},
        {ProductCost({{&gold, 1}}, 0, std::vector{150, 150, 250}), 0, 4, 1 + 1 + 2 + 3},
        {ProductCost({{&gold, 70}}, 0, {}, {}, "", 10), 4, 10, 70},
        {ProductCost({{&gold, 1'000'000}}), 0, 3000, std::numeric_limits<int>::max()},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(c.cost.GetCost(c.activation, c.amount).GetAmount(&gold), c.price);
    }
}

TEST_F(StoreTest, AnAmountWithoutItsOwnCostFallsBackToSingleUnits) {
    ProductContentTier tier{.costs = {ProductCost({{&gold, 90}}, 0, {}, {}, "", 10), ProductCost({{&gold, 10}})}};
    // An exact pack size wins, and other amounts use the cost that names no amount.
    EXPECT_EQ(tier.GetCost(10), &tier.costs[0]);
    EXPECT_EQ(tier.GetCost(5), &tier.costs[1]);

    // With only the pack of 10 left, the tier still returns it instead of null. Asking for 5 logs
    // both errors and yields the full pack price of 90, not half.
    tier.costs.pop_back();
    TestLog::ExpectError("Can't find matching cost");
    TestLog::ExpectError("Getting cost for amount that can not be purchased");
    EXPECT_EQ(tier.GetCost(5)->GetCost(0, 5).GetAmount(&gold), 90);
}

TEST_F(StoreTest, ShowsDiamondsThenGold) {
    const std::string diamonds = CostExtension::GetCostString(Cost(&diamond, 5), content);
    const std::string coins = CostExtension::GetCostString(Cost(&gold, 200), content);

    EXPECT_TRUE(ContainsText(diamonds, "5"));
    // Gold is passed first, so the order comes from the formatter and not from the arguments.
    EXPECT_EQ(CostExtension::GetCostString(Cost(&gold, 200, &diamond, 5), content), diamonds + " " + coins);
    // A free cost still yields some text to display.
    EXPECT_FALSE(CostExtension::GetCostString(Cost(), content).empty());

    // Only the standard gold and diamond items can be displayed; a cost in another item is
    // reported.
    TestLog::ExpectError("Failed to get cost string");
    EXPECT_EQ(CostExtension::GetCostString(Cost(&content.Add(content.items, "key"), 3), content), "");
}

TEST_F(StoreTest, TheHeroLevelPicksTheTierUpToTheLast) {
    const HeroRewardTiers tiers{{0, 0, 1, 5}};
    Product product;
    // A product without tiers is free, so callers need no check of their own.
    EXPECT_TRUE(product.GetCost(1, 0, 1).IsFree());

    // The table maps hero level to tier index: level 1 reads 0 and level 2 reads 1. Level 50 uses
    // the last entry, 5, which is then limited to the last of the three tiers.
    product.content = {{{.valueDisplay = 1}, {.valueDisplay = 2}, {.valueDisplay = 3}}, &tiers};
    EXPECT_EQ(product.GetContentTier(1)->valueDisplay, 1);
    EXPECT_EQ(product.GetContentTier(2)->valueDisplay, 2);
    EXPECT_EQ(product.GetContentTier(50)->valueDisplay, 3);
}

TEST_F(StoreTest, AProductsStateFollowsItsLockAndStock) {
    // The stock is 2 and the lock ends at kNow. That moment still counts as open, so expiry begins
    // one tick later.
    Product product{.purchaseCooldown = {.maxActivations = 2}, .availabilityLock = LockConfig{.endTime = kNow}};
    const DateTime later = kNow.AddTicks(1);

    EXPECT_EQ(product.GetState(true, 1, kNow), ProductState::Active);
    EXPECT_EQ(product.GetState(false, 2, kNow), ProductState::NotActivated);
    EXPECT_EQ(product.GetState(true, 2, kNow), ProductState::ActivePurchased);
    EXPECT_EQ(product.GetState(true, 3, kNow), ProductState::ActivePurchased) << "more than the stock is sold out too";
    // Expiry takes precedence over a missing activation.
    EXPECT_EQ(product.GetState(false, 1, later), ProductState::Expired);
    EXPECT_EQ(product.GetState(true, 2, later), ProductState::ExpiredPurchased);

    // Zero means unlimited stock, so three purchases no longer sell it out.
    product.purchaseCooldown.maxActivations = 0;
    EXPECT_EQ(product.GetState(true, 3, kNow), ProductState::Active);
}

TEST_F(StoreTest, UnlockingStartsTheClockOfAnEventsOfferOnly) {
    Product product{.availableDuration = TimeSpan::FromHours(2), .activeTimeSlot = TimeSlot{kNow, kNow.AddDays(9)}};
    // The argument is the moment of unlocking, not the end itself: 1 hour plus the duration of 2
    // gives an end at hour 3. The start stays.
    product.SetActiveTimeSlotEnd(kNow.AddHours(1));
    EXPECT_EQ(product.activeTimeSlot, (TimeSlot{kNow, kNow.AddHours(3)}));

    // A product from the client's config is refused, so the end stays at hour 3 instead of moving
    // to hour 4.
    product.fromClientGameConfig = true;
    TestLog::ExpectError("Trying to activate a static product.");
    product.SetActiveTimeSlotEnd(kNow.AddHours(2));
    EXPECT_EQ(product.activeTimeSlot->end, kNow.AddHours(3));
}

TEST_F(StoreTest, ATimedBuffMakesAProductNeedTheServer) {
    // Must exist before InitModel, which turns the tier's buffIds into buffs.
    content.Add(content.buffs, "haste").duration.hours = 1;
    Product product;
    product.content.contentTiers = {{.buffIds = {"gone", "haste"}}};

    TestLog::ExpectError("Failed to find buff: gone");
    product.InitModel(content);

    // The unknown id is logged and skipped, leaving no null entry in the list.
    EXPECT_EQ(product.GetContentTier(1)->buffs.size(), 1U);
    EXPECT_TRUE(product.RequiresOnline(1));
}

TEST_F(StoreTest, VariantsDecideInWhichStatesAProductIsVisible) {
    ProductContentTier tier;
    // Plain has only the base visualization, while OfferPopup also has variants for two purchased
    // states. The first of these replaces the default template, and in its state the popup is
    // hidden although its id is still returned.
    Show(tier, "Plain", "offer");
    Show(tier, "OfferPopup", "offer");
    Show(tier, "OfferPopup", "offer_variant_purchased", "");
    Show(tier, "OfferPopup", "offer_variant_expired_purchased");
    const struct {
        ProductState state;
        bool plain;
        bool popup;
        const char* popupVisualization;
    } cases[] = {
        {ProductState::Active, true, true, "offer"},
        {ProductState::ActivePurchased, true, false, "offer_variant_purchased"},
        {ProductState::NotActivated, false, false, "offer"},
        {ProductState::Expired, false, false, "offer"},
        {ProductState::ExpiredPurchased, false, true, "offer_variant_expired_purchased"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        // With false as the last argument the state is ignored, so even an expired product is
        // visible.
        EXPECT_TRUE(tier.IsVisibleNowIn("Plain", c.state, false));
        EXPECT_EQ(tier.IsVisibleNowIn("Plain", c.state, true), c.plain);
        // Matches part of a location name: "Popup" finds "OfferPopup".
        EXPECT_EQ(tier.IsVisibleNowInWithNameMatching("Popup", c.state, true), c.popup);
        // A state without a variant falls back to the base id.
        EXPECT_EQ(tier.presentations.GetVisualizationId("OfferPopup", c.state), c.popupVisualization);
    }
    EXPECT_TRUE(tier.ShouldAutoShowPopup());

    // Both errors come from the single Show call below: the suffix is unknown, and Plain already
    // has its base visualization.
    TestLog::ExpectError("Invalid Product Visualization Variation: offer_variant_odd");
    TestLog::ExpectError("Duplicate Product Visualization Variation: offer_variant_odd");
    Show(tier, "Plain", "offer_variant_odd");
}

TEST_F(StoreTest, ALayoutLooksIntoNestedStoresButNotIntoItself) {
    StoreTabConfig conversion = Tab("Conversion", {"C"});
    conversion.isConversionTab = true;
    StoreLayoutConfig inner({Tab("Inner", {"I"})});
    StoreLayoutConfig outer({Tab("Main", {"A", "B", "A"}), conversion});
    // Set after construction. Both layouts hold only addresses of each other, so they must live
    // until the end of the test.
    outer.tabs[0].store = &inner;

    // Repeats are dropped, and C is left out because it sits on the conversion tab.
    EXPECT_EQ(outer.redDotDisplayLocations, (Texts{"A", "B"}));
    // The result is the outer tab that leads to the nested store, not the nested tab itself.
    EXPECT_EQ(outer.GetTab("Inner"), &outer.tabs[0]);
    // Here repeats stay, and nested locations follow those of the tab that holds them.
    EXPECT_EQ(outer.GetDisplayLocations(), (Texts{"A", "B", "A", "I", "C"}));

    // Closes a loop. The walk must report it and stop, with the same list as before.
    inner.tabs[0].store = &outer;
    TestLog::ExpectError("Circular reference in nested stores at tab: Inner");
    EXPECT_EQ(outer.GetDisplayLocations(), (Texts{"A", "B", "A", "I", "C"}));
}

TEST_F(StoreTest, FindsTheGameModeStoreOfADisplayLocation) {
    content.Add(content.storeLayouts, "game_mode_store_guild_legendary").tabs = {Tab("Main", {"Relics"})};
    // Neither lookup ends with Epic, so both rarity checks prove that this output is written, even
    // when no store is found.
    Rarity rarity = Rarity::Epic;
    std::string storeId;
    const auto find = [&](const Texts& locations) {
        return ProductDisplayLocationConfig::GetGameModeFromDisplayLocations(locations, content, rarity, storeId);
    };

    EXPECT_EQ(find({"Nowhere", "Relics"}), GameMode::GuildBoss);
    EXPECT_EQ(rarity, Rarity::Legendary);
    EXPECT_EQ(storeId, "game_mode_store_guild_legendary");

    EXPECT_EQ(find({"Nowhere"}), GameMode::Campaign);
    EXPECT_EQ(rarity, Rarity::Poor);

    const auto& currencies = content.productDisplayLocationConfig->gameModeStoreSpecificCurrencies;
    EXPECT_EQ(currencies.size(), 16U);
    EXPECT_EQ(currencies.at("game_mode_store_hero_arena_epic"), "currency_heroarena_epic");
}

TEST_F(StoreTest, AGoldBasketRoundsUpLevelByLevel) {
    using namespace GameConfigExtension;
    // The first level has no product and is skipped; the second yields no gold, so its amount must
    // be 0.
    content.directGoldPurchaseLevels = {
        {50, nullptr}, {50, AddGoldProduct(0, 1)}, {100, AddGoldProduct(30, 3)}, {0, AddGoldProduct(200, 10)}};
    const auto neverBought = [](const Product&) { return 0; };

    const std::vector<ProductAmount> basket = GetProductAmountsToBuyGold(content, 250, 1);
    // The third level covers 100 gold with 4 * 30 = 120. The remaining 130 need one product of
    // 200, for 320 in total.
    EXPECT_EQ(Map(basket, &ProductAmount::amount), (std::vector{0, 4, 1}));
    EXPECT_EQ(GetTotalGoldAmount(content, basket, 1), 320);
    EXPECT_EQ(GetDiamondCostOfGold(content, 250, 1, neverBought), 4 * 3 + 10);
    // Two products of 30 cover 60 exactly, so the last level is not needed.
    EXPECT_EQ(GetDiamondCostOfGold(content, 60, 1, neverBought), 2 * 3);
    EXPECT_TRUE(GetProductAmountsToBuyGold(content, 0, 1).empty());
}

TEST_F(StoreTest, ExportsRecipeValuesWithADecimalComma) {
    gold.value = 0.1;
    diamond.value = 1.25;
    Recipe& sell = content.Add(content.recipes, "recipe_sell_diamond");
    // Input is 2 * 1.25 = 2.5 and output 3 * 0.1 = 0.3.
    sell.components = {{&diamond, 2}};
    sell.result = {{&gold, 3}};
    // This link supplies the 0,3 in the gift row: what selling its result yields. The gift's own
    // output is 8 * 1.25 = 10.
    diamond.sellRecipe = &sell;
    content.Add(content.recipes, "gift").result = {{&diamond, 8}};

    EXPECT_EQ(OutputRecipesValuesAsFileUtil::GetInputOutputValues(content),
              "recipe_sell_diamond\t2,5\t0,3\t0\t0\tSell\n"
              "gift\t0\t10\t0\t0,3\tUnknown\n");
}

}  // namespace
}  // namespace grix
