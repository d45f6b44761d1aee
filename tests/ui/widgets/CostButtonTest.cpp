/*
 * Checks a button that carries a price, from plain numbers up to products priced from a player's
 * inventory. Most tests build one button from its layout, call its setters and read the named
 * labels and nodes beneath it. Texts and visibility follow a setter at once, while tint and
 * connection state are read after a stepped frame. The progression tests set up items and products
 * before they hand them to the button, which then works out both the price and whether the player
 * can pay it.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "progress/items/ItemProgressionData.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestGameServices.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

class CostButtonTest : public testing::Test {
protected:
    // ShowXml has to build the tree before the button can be looked up by its root's name. The
    // stage is therefore declared ahead of the reference.
    CostButtonTest() : cost(stage.Get<CostButton>(stage.ShowXml(R"(<CostButton name="Buy" text="Buy"/>)").Name())) {}

    const engine::Label& Label(std::string_view name) const { return stage.Get<engine::Label>(name); }
    // Reads the node's own flag and not that of its parents, so a part can count as shown while
    // the tag around it is hidden.
    bool Shown(std::string_view name) const { return stage.Find(name).IsActive(); }

    UiStage stage;
    CostButton& cost;
};

TEST_F(CostButtonTest, ShowsThePriceAndAStandardPriceOnlyWhenDiscounted) {
    cost.SetCost(80, 100, "");
    EXPECT_EQ(Label("Cost").Text(), "80");
    EXPECT_TRUE(Shown("StandardCost"));
    EXPECT_EQ(Label("StandardCost").Text(), "100 ");

    // The price is still 80, so nothing is rewritten: neither the standard price of 200 nor the
    // "~" reaches the label, which keeps its "100 ".
    cost.SetCost(80, 200, "~");
    EXPECT_EQ(Label("Cost").Text(), "80");
    EXPECT_EQ(Label("StandardCost").Text(), "100 ");

    // A standard price equal to the price is no discount and stays hidden.
    cost.SetCost(90, 90, "");
    EXPECT_FALSE(Shown("StandardCost"));

    // A price of zero hides the tag but leaves 90 in the label. Asking for 90 again must still
    // bring the tag back, although the number is the one last written.
    cost.SetCost(0, -1, "");
    EXPECT_FALSE(Shown("Price"));
    EXPECT_EQ(Label("Cost").Text(), "90");
    cost.SetCost(90, -1, "");
    EXPECT_TRUE(Shown("Price"));
    EXPECT_EQ(Label("Cost").Text(), "90");
}

TEST_F(CostButtonTest, AButtonWithoutAPriceShowsItsCustomTextAlone) {
    cost.SetCost(0, -1, "");
    cost.SetCustomText("Attempts 3/6");
    EXPECT_TRUE(Shown("Price")) << "the tag carries the text";
    EXPECT_TRUE(Shown("CustomText"));
    EXPECT_EQ(Label("CustomText").Text(), "Attempts 3/6");
    EXPECT_FALSE(Shown("Cost"));
    EXPECT_FALSE(Shown("CostIcon"));
    EXPECT_FALSE(Shown("Divider"));

    // The custom text set earlier survives a new price, so both now stand in the tag and the
    // divider is needed.
    cost.SetCost(40, 40, "");
    EXPECT_TRUE(Shown("Cost"));
    EXPECT_TRUE(Shown("Divider")) << "a price and a text stand apart";

    // The tag goes away only when neither a price nor a text is left to carry.
    cost.SetCost(0, -1, "");
    cost.SetCustomText("");
    EXPECT_FALSE(Shown("Price"));
}

TEST_F(CostButtonTest, ColoursThePriceByAffordabilityAndTheButtonTint) {
    // The tint is applied during a frame, so the colour is read after one.
    Step();
    const Color affordable = Label("Cost").GetColor();
    cost.SetCanAfford(false);
    const Color red = Label("Cost").GetColor();
    EXPECT_NE(red, affordable);

    cost.SetCanAfford(CostButton::Affordability::CanAffordButNotNext);
    // A cached true doesn't flatten the three-way state: a player who can afford this but not the
    // next stays so. A cached false overrides it with CantAfford.
    cost.SetCanAffordCached(true);
    EXPECT_EQ(cost.CanAffordPrimaryCost(), CostButton::Affordability::CanAffordButNotNext);
    cost.SetCanAffordCached(false);
    EXPECT_EQ(cost.CanAffordPrimaryCost(), CostButton::Affordability::CantAfford);

    // A disabled button dims its price with it.
    stage.Get<engine::Button>("Buy").SetInteractable(false);
    Step();
    Step();
    // Red and alpha are summed, so the check holds whether the price is dimmed by darkening or by
    // fading.
    EXPECT_LT(Label("Cost").GetColor().r + Label("Cost").GetColor().a, red.r + red.a);
}

TEST(CostButtonWithoutGraphic, ShowsItsPriceInTheDesignedColour) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Bare" size="200 72" with="Button CostButton" button="." costTextLTXro="#Cost">
                       <Label name="Cost" text="0" color="$gold"/>
                     </Node>)");
    auto& cost = stage.Get<CostButton>("Bare");
    auto& label = stage.Get<engine::Label>("Cost");
    const Color designed = label.GetColor();
    // Rules out a transparent label, for which an unchanged colour would prove little.
    ASSERT_GT(designed.a, 0);

    cost.SetCost(40, -1, "");
    Step();

    EXPECT_EQ(label.Text(), "40");
    EXPECT_EQ(label.GetColor(), designed) << "no target graphic tints it";
}

TEST_F(CostButtonTest, ShowsACustomTextWithItsDividingLine) {
    // The line parts a price from its text: a price alone has none.
    cost.SetCost(40, -1, "");
    EXPECT_FALSE(Shown("Divider"));
    cost.SetCustomText("per day");
    EXPECT_TRUE(Shown("CustomText"));
    EXPECT_TRUE(Shown("Divider"));
    cost.SetCustomText("");
    EXPECT_FALSE(Shown("CustomText"));
    EXPECT_FALSE(Shown("Divider"));
    // A new price must not bring back the divider of a text that has been cleared.
    cost.SetCost(55, -1, "");
    EXPECT_FALSE(Shown("Divider"));
}

TEST_F(CostButtonTest, KeepsTheMenusWishWhileOfflineWithoutAService) {
    auto& button = stage.Get<engine::Button>("Buy");
    // Without a game event service the client counts as offline.
    cost.SetAutoUpdateOnline(true, nullptr);
    Step();
    EXPECT_TRUE(Shown("NoConnection"));
    EXPECT_FALSE(button.IsInteractable());

    // The button is already off because of the connection, so this call changes nothing visible
    // and only states the menu's wish.
    cost.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    cost.SetAutoUpdateOnline(false, nullptr);
    // With the online check switched off the wish alone decides, and it takes effect without a
    // frame.
    cost.SetInteractable(true);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(CostButtonTest, AWishMadeOfflineHoldsOnceTheConnectionReturns) {
    TestGameServices services;
    auto& button = stage.Get<engine::Button>("Buy");
    services.test.settings.SetAlwaysReportOffline(true);
    cost.SetAutoUpdateOnline(true, &services.gameEvents);
    Step();
    ASSERT_TRUE(Shown("NoConnection"));
    // Made while offline, this wish has to outlast the connection state that currently hides it.
    cost.SetInteractable(false);

    services.test.settings.SetAlwaysReportOffline(false);
    // Clearing the offline flag would leave the result to the real connection state, so online is
    // forced as well.
    services.test.settings.SetAlwaysReportOnline(true);
    Step();
    EXPECT_FALSE(Shown("NoConnection"));
    // The connection is back and its icon gone, yet the button stays off because the menu asked
    // for that.
    EXPECT_FALSE(button.IsInteractable());

    cost.SetInteractable(true);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(CostButtonTest, AGemPriceIsAffordableOnlyWithThatManyGems) {
    TestProgression progression;
    UserProgression& facade = progression.Make();
    UserProgressionData& player = progression.Player();
    const ItemConfig& gems = progression.Test().gems;
    // Adding the difference leaves exactly 40 gems, whatever amount the player starts with.
    player.items.AddItem(&gems, 40 - player.items.GetAmountOf(&gems));

    cost.SetCost(50, progression.Content().standardItems, facade);
    EXPECT_EQ(Label("Cost").Text(), "50");
    EXPECT_EQ(cost.CanAffordPrimaryCost(), CostButton::Affordability::CantAfford);

    // Holding exactly the price is enough: 40 gems pay for 40, while 50 was out of reach.
    cost.SetCost(40, progression.Content().standardItems, facade);
    EXPECT_EQ(cost.CanAffordPrimaryCost(), CostButton::Affordability::CanAfford);
}

TEST_F(CostButtonTest, AProductShowsItsFirstCostAndFollowsTheInventory) {
    TestProgression progression;
    TestPlayer& test = progression.Test();
    test.AddProduct("sword", {{&test.gold, 30}});
    // Bind comes after the products are added and before Make, an order the chest token test keeps
    // too.
    test.Bind();
    UserProgression& facade = progression.Make();
    UserProgressionData& player = progression.Player();
    player.items.AddItem(&test.gold, 20 - player.items.GetAmountOf(&test.gold));

    cost.SetProduct(progression.Content().products.at("sword"), facade, false);
    EXPECT_EQ(Label("Cost").Text(), "30");
    EXPECT_EQ(cost.ShownAmount(), 1);
    EXPECT_EQ(cost.CanAffordPrimaryCost(), CostButton::Affordability::CantAfford);

    // 20 held and 10 more make the price of 30. UpdateCanAfford judges the product already set
    // against the inventory again, so SetProduct needn't be repeated.
    player.items.AddItem(&test.gold, 10);
    cost.UpdateCanAfford();
    EXPECT_EQ(cost.CanAffordPrimaryCost(), CostButton::Affordability::CanAfford);
}

TEST_F(CostButtonTest, ChestTokensThatAreMissingArePricedAsTheirPacks) {
    TestProgression progression;
    TestPlayer& test = progression.Test();
    ItemConfig& token = test.AddItem("token", ItemType::Currency);
    test.AddProduct("chest", {{&token, 25}});
    Product& pack = test.AddProduct("token_pack", {{&test.gems, 5}}, {{&token, 10}});
    GameConfig& content = progression.Content();
    // The pack gets a plain pointer, and the content goes on owning the reward tiers.
    pack.content.rewardTiers = content.rewardTiers.get();
    // Lists the packs that may stand in for missing tokens.
    content.directChestTokenPurchaseProducts = {content.products.at("token_pack")};
    test.Bind();
    UserProgression& facade = progression.Make();

    cost.SetProduct(content.products.at("chest"), facade, false);
    ASSERT_NE(cost.ShownProduct(), nullptr);
    EXPECT_EQ(cost.ShownProduct()->productId, "token_pack");
    // All 25 tokens are missing and a pack holds 10, so the count rounds up to 3 packs. At 5 gems
    // each the label reads 15.
    EXPECT_EQ(cost.ShownAmount(), 3);
    EXPECT_EQ(Label("Cost").Text(), "15");

    // Tokens that are held are spent as they are.
    progression.Player().items.AddItem(&token, 25);
    cost.SetProduct(content.products.at("chest"), facade, false);
    EXPECT_EQ(cost.ShownProduct()->productId, "chest");
    EXPECT_EQ(cost.ShownAmount(), 1);
    EXPECT_EQ(Label("Cost").Text(), "25");
    EXPECT_EQ(cost.CanAffordPrimaryCost(), CostButton::Affordability::CanAfford);
}

}  // namespace
}  // namespace grix
