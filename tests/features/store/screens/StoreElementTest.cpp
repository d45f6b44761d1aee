/*
 * Checks what a store tile shows and which purchase it sends on, for products that each test
 * builds itself. A test sets up its products first, then calls Show, which builds the menus on its
 * first call, opens the purchase popup and fills the popup's tile. Purchases made on the tile end
 * in two callbacks of the fixture, one that counts and one that records amounts, so a test reads
 * the outcome there and not from the wallet. Frames are stepped by hand, and changes to the wallet
 * or the popup are read after a step.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductCost.h"
#include "content/store/PurchaseContext.h"
#include "content/world/LockConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StoreElement.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/inputs/AmountSlider.h"
#include "ui/widgets/inputs/SliderWidget.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// The purchase popup's tile over products of the test's own: priced in gold or gems, with a bulk amount, a
/// ten-unit price, a limited stock or a slider, and a player who holds 1000 of each.
class StoreElementTest : public testing::Test {
protected:
    // The clock is fixed and the online state forced, so that neither the machine's time nor its
    // network decides a result. The reward is an item apart from gold and gems, so the products
    // priced in them do not also give them.
    StoreElementTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        progression.Test().settings.SetAlwaysReportOnline(true);
        reward = &progression.Test().AddItem("element_test_dust", ItemType::AbilityDust);
    }

    const ItemConfig& Gold() { return progression.Test().gold; }
    const ItemConfig& Gems() { return progression.Test().gems; }

    // Every product made here gives 5 of the reward. The returned reference is changed in place by
    // the tests, and some still use it after adding another product, so it has to stay valid
    // across later calls.
    Product& AddProduct(const std::string& id, const ItemConfig& price, int amount) {
        return progression.Test().AddProduct(id, {ItemAmountConfig(&price, amount)}, {ItemAmountConfig(reward, 5)});
    }

    // The first call binds the content, makes the menus and adds 1000 gold and 1000 gems. Later
    // calls keep the same menus and wallet, so nothing is topped up again between two products of
    // one test.
    StoreElement& Show(const Product& product) {
        if (menus == nullptr) {
            progression.Test().Bind();
            menus = std::make_unique<TestMenus>(progression.Make());
            progression.Player().items.AddItem(&Gold(), 1000);
            progression.Player().items.AddItem(&Gems(), 1000);
        }
        PurchasePopup& popup = Required(menus->Menus().GetPurchasePopup());
        popup.Show(progression.Content().GetProduct(product.productId, true), PurchaseContext::Store, {}, {}, "", 1);
        Step();
        StoreElement& element = *popup.storeElement;
        // Fills the popup's tile once more, now with the fixture's callbacks: the first raises the
        // count, the second notes the amount. Neither takes any currency.
        element.ShowProduct(
            popup.GetProduct(), "PurchasePopup", [this] { ++single; }, [this](int amount) { multi.push_back(amount); },
            true, false, false, true, "test", "PurchasePopup", 1, true);
        Step();
        return element;
    }

    // False has two meanings here: the tile has no descendant of that name, or it has one that is
    // inactive itself or under an inactive parent.
    static bool Shows(const StoreElement& element, const std::string& node) {
        const Node* found = element.GetNode().FindDescendant(node);
        return found != nullptr && found->IsActiveInHierarchy();
    }

    // Members are destroyed in reverse order, so the menus go before the progression they were
    // made from. Keep this one declared first.
    TestProgression progression;
    const ItemConfig* reward = nullptr;
    // Null until the first Show, so a test can reach the menus only after it.
    std::unique_ptr<TestMenus> menus;
    int single = 0;
    // One entry for each call of the amount callback, in order; a purchase that is still waiting
    // for a confirmation adds none.
    std::vector<int> multi;
};

TEST_F(StoreElementTest, TheBulkPriceShowsTheUndiscountedPriceOnlyForAMultiBuyPrice) {
    // 50 gold, offered ten at a time at the unit price: no undiscounted price.
    Product& bulk = AddProduct("element_bulk", Gold(), 50);
    // A bulk amount on the single price itself multiplies it: 10 x 50 = 500, with nothing saved.
    bulk.content.contentTiers.front().costs.front().bulkAmount = 10;
    // 50 gold for one, 450 for ten: the ten cost 500 undiscounted.
    Product& multiBuy = AddProduct("element_multi", Gold(), 50);
    // A second cost beside the first, with its own total for ten units. The tile then has 450 to
    // ask and 10 x 50 = 500 to show as the undiscounted price.
    ProductCost ten({ItemAmountConfig(&Gold(), 450)});
    ten.amountMultiplier = 10;
    multiBuy.content.contentTiers.front().costs.push_back(ten);

    StoreElement& plain = Show(bulk);
    EXPECT_EQ(plain.GetBulkPurchaseCost().amount, 500);
    EXPECT_FALSE(Shows(plain, "Undiscounted"));
    EXPECT_TRUE(Shows(plain, "MultiBuyButton"));

    StoreElement& discounted = Show(multiBuy);
    EXPECT_EQ(discounted.GetSinglePurchaseCost().amount, 50);
    EXPECT_EQ(discounted.GetBulkPurchaseCost().amount, 450);
    ASSERT_TRUE(Shows(discounted, "Undiscounted"));
    EXPECT_EQ(
        Required(Required(discounted.GetNode().FindDescendant("Undiscounted")).GetComponent<engine::Label>()).Text(),
        "500");
    // The host receives the number of units, 10, and not the price.
    discounted.BuyBulk();
    EXPECT_EQ(multi, std::vector<int>{10}) << "the bulk goes to the host";
}

TEST_F(StoreElementTest, ACostTextsOutlineTakesTheColourOfWhetherItsAmountIsAffordable) {
    Product& bulk = AddProduct("element_outline", Gems(), 50);
    bulk.content.contentTiers.front().costs.front().bulkAmount = 30;
    StoreElement& element = Show(bulk);
    // 50 gems for one and 1,500 for thirty, with 1,000 gems held.
    ItemProgressionData& items = progression.Player().items;
    // Brings the gems to exactly 1000, whatever the player held before Show added its own. With
    // 1200 held, for example, the amount added is -200.
    items.AddItem(&Gems(), 1000 - items.GetAmountOf(&Gems()));
    engine::Label& single = Required(element.costText.Get());
    engine::Label& thirty = Required(element.bulkCostText.Get());
    // Both labels get an outline before the tile is filled again. The references are kept across
    // the second Show, so the test relies on the tile keeping its labels.
    for (engine::Label* text : {&single, &thirty}) {
        engine::TextStyle style = text->Style();
        style.outlineWidth = 2;
        text->SetStyle(style);
    }

    Show(bulk);
    const MenuSetup& setup = menus->Menus().menuSetup;
    // Were the two colours equal, the checks below could not tell an affordable price from one
    // that is too high.
    ASSERT_NE(setup.costTextOutlineColorCanAfford, setup.costTextOutlineColorCantAfford);
    EXPECT_EQ(single.Style().outlineColor, setup.costTextOutlineColorCanAfford);
    EXPECT_EQ(thirty.Style().outlineColor, setup.costTextOutlineColorCantAfford);
}

TEST_F(StoreElementTest, ADisabledBuyButtonDimsItsPrice) {
    Product& locked = AddProduct("element_locked", Gold(), 50);
    // A hero level far above the test player's keeps the product locked while its price of 50
    // stays affordable, so only the lock can disable the button.
    locked.availabilityLock = LockConfig{.minHeroLevel = 99};
    StoreElement& element = Show(locked);
    // Gives the button's tint time to settle before it is read.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
    }
    const engine::Graphic& face = Required(Required(element.buyButton.Get()).TargetGraphic());
    // Multiplying by white changes nothing, so with a white tint the next check would pass on a
    // price that was never dimmed.
    ASSERT_NE(face.Tint().ToBytes(), Color::White().ToBytes()) << "the button shows that it is disabled";
    // The expected colour is the affordable one times the button's tint. Comparing bytes keeps
    // tiny floating-point differences out of it.
    EXPECT_EQ(Required(element.costText.Get()).GetColor().ToBytes(),
              (menus->Menus().menuSetup.costTextColorCanAfford * face.Tint()).ToBytes());
}

TEST_F(StoreElementTest, ACurrencyPackWritesHowMuchItGivesOnItsIcon) {
    // The popup's tile has no amount line for a product without icons of its own: the icon says how much gold.
    Product& gold = progression.Test().AddProduct("element_gold", {ItemAmountConfig(&Gems(), 30)},
                                                  {ItemAmountConfig(&Gold(), 500)});
    StoreElement& element = Show(gold);
    ASSERT_FALSE(Required(element.amountGroup.Get()).IsActiveInHierarchy());
    const ItemIcon* icon = element.GetNode().GetComponentInChildren<ItemIcon>(true);
    ASSERT_NE(icon, nullptr);
    const ItemIconAmountText* amount = icon->GetAmountText();
    ASSERT_TRUE(amount != nullptr && amount->amountText);
    const engine::Label& text = *amount->amountText;
    EXPECT_TRUE(text.GetNode().IsActiveInHierarchy());
    // Looks for the number within the text, so that signs or words around it do not matter.
    EXPECT_NE(text.Text().find("500"), std::string::npos) << text.Text();
}

TEST_F(StoreElementTest, ASliderAboveAThirdOfWhatCanBeAffordedAsksForASecondTap) {
    Product& sliding = AddProduct("element_slider", Gold(), 100);
    sliding.content.contentTiers.front().tags.push_back("MultiBuyWithSlider");
    StoreElement& element = Show(sliding);
    ASSERT_TRUE(element.IsMultiBuyWithSlider());
    // 1000 gold at 100 each affords 10. A third of that is about 3.3, so 3 goes straight through
    // and 4 has to be confirmed.
    EXPECT_EQ(element.GetMaxAffordAmount(), 10);

    element.sliderWidget->amountSlider->UpdateAmount(3);
    element.Buy();
    EXPECT_EQ(multi, std::vector<int>{3}) << "3 of 10 goes on at once";

    // The callback spent no gold, so this purchase is again measured against 10. The first Buy
    // only starts the confirmation and the second sends the 4.
    element.sliderWidget->amountSlider->UpdateAmount(4);
    element.Buy();
    EXPECT_TRUE(element.IsConfirming()) << "4 of 10 asks first";
    EXPECT_EQ(multi.size(), 1u);
    element.Buy();
    EXPECT_EQ(multi, (std::vector<int>{3, 4}));
    EXPECT_FALSE(element.IsConfirming());
}

// At 10 gold each the wallet would afford 100, so it is the stock, and not the gold, that sets the
// limit in both products.
TEST_F(StoreElementTest, AStockOfOneOffersNoSliderAndAStockOfFiveSlidesToFive) {
    Product& one = AddProduct("element_stock_one", Gold(), 10);
    one.content.contentTiers.front().tags.push_back("MultiBuyWithSlider");
    one.purchaseCooldown.maxActivations = 1;
    Product& five = AddProduct("element_stock_five", Gold(), 10);
    five.content.contentTiers.front().tags.push_back("MultiBuyWithSlider");
    five.purchaseCooldown.maxActivations = 5;

    EXPECT_FALSE(Show(one).IsMultiBuyWithSlider());
    StoreElement& element = Show(five);
    ASSERT_TRUE(element.IsMultiBuyWithSlider());
    element.sliderWidget->amountSlider->UpdateAmount(5);
    // Asks for one more than the stock; the amount must stay at 5.
    element.sliderWidget->amountSlider->UpdateAmount(6);
    EXPECT_EQ(element.GetSliderAmount(), 5) << "the slider runs to the stock";
}

TEST_F(StoreElementTest, YouHaveFollowsTheWalletWhileTheTileShows) {
    Product& gems = AddProduct("element_wallet", Gems(), 100);
    StoreElement& element = Show(gems);
    // The same label is read throughout without another Show, so its text can change only through
    // the tile's own updates.
    const engine::Label& held = Required(element.ownedAmountCostText.Get());
    ItemProgressionData& items = progression.Player().items;
    EXPECT_EQ(held.Text(), UIUtils::GetSpaceFormattedNumber(items.GetAmountOf(&Gems())));

    // Gems from another purchase or a gift, then gems spent elsewhere, while the popup stays open.
    items.AddItem(&Gems(), 50);
    Step();
    EXPECT_EQ(held.Text(), UIUtils::GetSpaceFormattedNumber(items.GetAmountOf(&Gems())));
    items.TryConsumeItem(&Gems(), 300);
    Step();
    EXPECT_EQ(held.Text(), UIUtils::GetSpaceFormattedNumber(items.GetAmountOf(&Gems())));
    // The gems changed by 50 - 300 = -250 in all: from 1000 they would go to 1050 and then 750.
    // This rules out a text stuck at 1000.
    EXPECT_NE(held.Text(), UIUtils::GetSpaceFormattedNumber(1000));
}

TEST_F(StoreElementTest, AFreeProductShowsItsFreeTextAndNoPrice) {
    // An empty cost list is what makes the product free. Its purchase still goes through the
    // single callback.
    Product& free = progression.Test().AddProduct("element_free", {}, {ItemAmountConfig(reward, 5)});
    StoreElement& element = Show(free);
    EXPECT_TRUE(Shows(element, "Free"));
    EXPECT_FALSE(Shows(element, "CostGroup"));
    element.Buy();
    EXPECT_EQ(single, 1);
}

TEST_F(StoreElementTest, GemsOfATaggedProductAreConfirmedFirstAndGoldIsNot) {
    Product& gems = AddProduct("element_gems", Gems(), 100);
    // Only the gem product carries the tag; the gold one is left without it.
    gems.content.contentTiers.front().tags.push_back("ConfirmHcPurchase");
    Product& gold = AddProduct("element_gold", Gold(), 100);

    Show(gold).Buy();
    EXPECT_EQ(single, 1) << "gold goes on at once";

    Show(gems).Buy();
    // The count runs on over both products, so 1 here means that the gems added nothing to it.
    EXPECT_EQ(single, 1) << "gems wait for the confirmation";
    MessagePopup& confirmation = Required(menus->Menus().GetMessagePopup(false));
    EXPECT_TRUE(confirmation.IsOpen());
}

}  // namespace
}  // namespace grix
