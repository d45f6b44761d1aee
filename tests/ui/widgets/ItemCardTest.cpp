/*
 * Checks the item card in its forms (centred card, pointing tooltip, gem slot, card with tabs) and
 * the progress element that compares a cost with what the player holds. The card fixture runs a
 * menu stack over a test progression, and its two cards are reused for every item, so many tests
 * show one thing after another and look for leftovers. Showing a card sets its contents, and a
 * frame is usually run before its state is read. The progress element has its own fixture with a
 * bare player, whose inventory it reads on Init and can follow afterwards.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/store/Recipe.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/units/screens/FindItemSection.h"
#include "features/units/screens/ItemTabGroup.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/inputs/AmountSlider.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/tabs/TabContentGroup.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// The registry's item cards over a running client whose player holds some gold.
class ItemCardTest : public testing::Test {
protected:
    // Looks and items are added first, then bound, and the menus are made last, from a progression
    // that already has them. The player starts with 40 gold, an amount that the slider test relies
    // on.
    ItemCardTest() {
        goldLook.id = "gold";
        goldLook.name = "Gold";
        goldLook.description = "Shiny.";
        // Gold is handed out as a const config. The cast lets the fixture attach the look whose
        // name and description the cards are expected to show.
        const_cast<ItemConfig&>(*progression.Content().standardItems.goldItem).asset = &goldLook;
        for (const char* id : {"reagent_a", "reagent_b"}) {
            progression.Test().AddItem(id, ItemType::Materials);
        }
        ItemConfig& sword = progression.Test().AddItem("sword", ItemType::Equipment, Rarity::Epic);
        sword.equipment = EquipmentItemConfig{.slot = EquipmentSlot::Weapon};
        progression.Test().Bind();
        progression.Player().items.AddItem(Gold(), 40);
        menus = std::make_unique<TestMenus>(progression.Make());
        // The safe area that a pointing card is kept inside.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        target = &Node::Create("Target", &menus->SafeCanvas());
        target->GetOrAddComponent<RectTransform>();
        Step();
    }

    const ItemConfig* Gold() { return progression.Content().standardItems.goldItem; }
    // The id has to be one that the content knows, because the config found is used without a
    // check.
    ItemVisuals Visuals(const std::string& id) { return progression.Content().GetItem(id)->ToItemVisuals(); }
    // Both cards are of the same class and belong to the menu stack. They are fetched anew on each
    // call, and showing one again reuses it.
    ItemCard& Simple() { return *menus->Menus().GetItemCardPopupSimple(); }
    ItemCard& Tooltip() { return *menus->Menus().GetItemCardPopupTooltip(); }
    RectTransform* Target() const { return target->GetComponent<RectTransform>(); }

    TestProgression progression;
    Item goldLook;
    // Declared after progression and goldLook, so the menus are destroyed before the data that
    // they show.
    std::unique_ptr<TestMenus> menus;
    Node* target = nullptr;
};

TEST_F(ItemCardTest, ACentredCardHasItsCloseButtonAndATooltipPointsWithoutOne) {
    // A null target means a centred card, which needs its close button. The tooltip below gets a
    // target, points at it and has no button.
    Simple().ShowWithTabSection(Gold()->ToItemVisuals(), nullptr);
    Step();

    EXPECT_TRUE(Simple().IsOpen());
    EXPECT_EQ(Simple().stingerTarget(), nullptr);
    EXPECT_TRUE(Simple().closeButton->IsActive());
    EXPECT_EQ(Simple().itemName->Text(), "Gold");
    EXPECT_EQ(Simple().description->Text(), "Shiny.");

    Tooltip().ShowAsTooltip(Gold()->ToItemVisuals(), Target());
    Step();

    EXPECT_TRUE(Tooltip().IsOpen());
    EXPECT_EQ(Tooltip().stingerTarget(), Target());
    EXPECT_FALSE(Tooltip().closeButton->IsActive());
}

TEST_F(ItemCardTest, GearShowsItsSlotAndRarity) {
    // The target decides about the close button, not the method: a tooltip without a target is
    // centred and keeps its button.
    Simple().ShowAsTooltip(Visuals("sword"), nullptr);
    Step();

    EXPECT_TRUE(Simple().subHeaderGroup->IsActive());
    EXPECT_FALSE(Simple().subHeader->Text().empty());
    EXPECT_EQ(Simple().itemRarity->Text(), MenuSetup::GetRarityDisplayName(Rarity::Epic));
    EXPECT_TRUE(Simple().closeButton->IsActive());

    // Gold has neither slot nor rarity. As the same card showed the sword a moment ago, the group
    // has to be hidden actively.
    Simple().ShowAsTooltip(Gold()->ToItemVisuals(), nullptr);
    EXPECT_FALSE(Simple().subHeaderGroup->IsActive());
}

TEST_F(ItemCardTest, StackedReagentsGoBackOneByOneAndThenClose) {
    ItemCard& card = Simple();
    // Only this first call passes a target. The two stacked ones pass null and still have to
    // inherit it.
    card.ShowAsTooltip(Gold()->ToItemVisuals(), Target());
    card.ShowWithBackButton(Visuals("reagent_a"), nullptr, false);
    card.ShowWithBackButton(Visuals("reagent_b"), nullptr, false);
    Step();
    // Three items have been shown, and two of them lie on top of the first one.
    ASSERT_EQ(card.StackedCards(), 2);
    EXPECT_TRUE(card.backButton->IsActive());
    // A stacked card points where the first one did.
    EXPECT_EQ(card.stingerTarget(), Target());

    card.Back();
    EXPECT_EQ(card.item().config, progression.Content().GetItem("reagent_a"));
    EXPECT_TRUE(card.backButton->IsActive());

    // Gold was the first item, so there is nothing left to go back to and the back button
    // disappears.
    card.Back();
    EXPECT_EQ(card.item().config, Gold());
    EXPECT_FALSE(card.backButton->IsActive());

    // With an empty stack, going back closes the card and releases its item.
    card.Back();
    Step();
    EXPECT_FALSE(card.IsOpen());
    EXPECT_EQ(card.item().config, nullptr);
}

TEST_F(ItemCardTest, TheBackKeyGoesBackToo) {
    ItemCard& card = Simple();
    card.ShowAsTooltip(Gold()->ToItemVisuals(), nullptr);
    card.ShowWithBackButton(Visuals("reagent_a"), nullptr, false);
    Step();

    // Escape takes the same path as the back button: one step back to gold, with the card left
    // open. Only with nothing stacked would it be a way out.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();

    EXPECT_TRUE(card.IsOpen());
    EXPECT_EQ(card.item().config, Gold());
}

TEST_F(ItemCardTest, TheCheatSliderReachesAtLeastAHundredAndFollowsTheInventory) {
    // Cheat mode is on before the card is shown, and the card then offers its amount slider.
    progression.Test().settings.SetCheatMode(true);
    ItemCard& card = Simple();

    card.ShowAsTooltip(Gold()->ToItemVisuals(), nullptr);
    Step();
    EXPECT_TRUE(card.cheatAmount->IsActive());
    // The player holds 40, less than a hundred, so the maximum is 100. The slider takes 100
    // exactly and stays there when asked for 101.
    card.cheatAmountSlider->UpdateAmount(100);
    EXPECT_EQ(card.cheatAmountSlider->Amount(), 100);
    card.cheatAmountSlider->UpdateAmount(101);
    EXPECT_EQ(card.cheatAmountSlider->Amount(), 100);

    // Gold raises the maximum even though the card shows another amount.
    progression.Player().items.AddItem(Gold(), 200);
    // 40 and 200 make 240 gold, which is now above a hundred and becomes the maximum. The card is
    // not shown again in between, so the slider has to follow the inventory by itself.
    card.cheatAmountSlider->UpdateAmount(240);
    EXPECT_EQ(card.cheatAmountSlider->Amount(), 240);
}

TEST_F(ItemCardTest, AGemSlotWithoutAnApplyCallbackHidesItsApplyAndCostGroups) {
    ItemCard& card = Simple();
    // A slot pairs the look of the gem with the stat it gives, here 5 strength.
    const ItemCard::RuneSlot slot{&goldLook, {UnitUpgrade::Strength, 5}};

    // Without a callback there is nothing to apply, so neither the apply group nor the cost has a
    // purpose and the card only informs.
    card.ShowGemSlot(slot, nullptr);
    Step();

    EXPECT_TRUE(card.gemSlotContentGroup->IsActive());
    EXPECT_FALSE(card.simpleContentGroup->IsActive());
    EXPECT_FALSE(card.applyGroup->IsActive());
    EXPECT_FALSE(card.gemCostGroup->IsActive());

    bool applied = false;
    // The same slot with a callback brings back the groups hidden before. The last argument is the
    // cost in gems, which the label shows as "3".
    card.ShowGemSlot(slot, nullptr, [&](const ItemConfig*) { applied = true; }, true, 50, true, true, 0, -1, 3);
    Step();
    EXPECT_TRUE(card.applyGroup->IsActive());
    EXPECT_TRUE(card.gemCostGroup->IsActive());
    EXPECT_EQ(card.gemCostText->Text(), "3");
}

// A card that points has no close button and no shade, so a tap beside it is the way out.
TEST_F(ItemCardTest, ATapBesideAPointingCardClosesIt) {
    const ItemCard::RuneSlot slot{&goldLook, {UnitUpgrade::Strength, 5}};
    // Each case opens its own card and hands it back. The lambdas spell out their return type,
    // because a deduced one would return a copy of the card instead of a reference to it.
    const struct {
        const char* form;
        std::function<ItemCard&()> show;
    } cases[] = {
        {"gem slot",
         [&]() -> ItemCard& {
             Simple().ShowGemSlot(slot, Target(), [](const ItemConfig*) {}, true, 50, true, true, 0, -1, 3);
             return Simple();
         }},
        {"tooltip",
         [&]() -> ItemCard& {
             Tooltip().ShowAsTooltip(Gold()->ToItemVisuals(), Target());
             return Tooltip();
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ItemCard& card = c.show();
        Step();
        ASSERT_TRUE(card.IsOpen());
        // Makes sure that the case really is a card without a button, so that the tap is what
        // closes it.
        ASSERT_FALSE(card.closeButton->IsActive());

        // A point near the corner of the screen, beside the card.
        TestInput::Click({8, 8});
        Step();

        EXPECT_FALSE(card.IsOpen());
    }
}

// The slot-in waits for the gems that the slot asks: their amount says so in the colour of a cost that cannot be paid,
// and takes its own colour back once they are there.
TEST_F(ItemCardTest, AGemCostThePlayerCannotPayStandsInTheMissingCostsColour) {
    ItemCard& card = Simple();
    const ItemCard::RuneSlot slot{&goldLook, {UnitUpgrade::Strength, 5}};
    card.ShowGemSlot(slot, nullptr, [](const ItemConfig*) {}, true, 50, true, true, 0, -1, 3);
    Step();
    // The label's own colour is not written down here but read while the cost can be paid.
    const Color enough = card.gemCostText->GetColor();
    // If the two colours were equal, the comparisons below would hold without the card doing
    // anything.
    ASSERT_NE(enough, card.gemCostColorMissing);

    // Shows the slot again as one whose gems are missing. The label is the same one, so the card
    // changes its colour in place.
    card.ShowGemSlot(slot, nullptr, [](const ItemConfig*) {}, false, 50, true, false, 0, -1, 3);
    Step();
    EXPECT_EQ(card.gemCostText->GetColor(), card.gemCostColorMissing);

    // The label was just recoloured, so its own colour has to be remembered from before; taking
    // the current one as normal would leave it in the missing colour for good.
    card.ShowGemSlot(slot, nullptr, [](const ItemConfig*) {}, true, 50, true, true, 0, -1, 3);
    Step();
    EXPECT_EQ(card.gemCostText->GetColor(), enough);
}

TEST_F(ItemCardTest, TheStatOfAGemSlotStandsUnderItsName) {
    const ItemCard::RuneSlot slot{&goldLook, {UnitUpgrade::Strength, 5}};
    // The camera is needed to turn both nodes into screen rectangles, where their left edges can
    // be compared although they have different parents.
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());

    // Both cards have their own layout, so each is measured. Closing one and running a frame keeps
    // it out of the way of the next.
    for (ItemCard* card : {&Simple(), &Tooltip()}) {
        card->ShowGemSlot(slot, nullptr, [](const ItemConfig*) {}, true, 50, true, true, 0, -1, 3);
        Step();

        ASSERT_TRUE(card->subHeader->GetNode().IsActiveInHierarchy());
        EXPECT_NEAR(ScreenRectOf(card->subHeader->GetNode(), camera).x,
                    ScreenRectOf(card->itemName->GetNode(), camera).x, 1)
            << "the stat stands under the gem's name, not in the middle of the room beside the icon";
        card->Close();
        Step();
    }
}

// The hero's experience that slotting a rune in yields is named "Hero XP" beside its sparkle, on either card, and a
// slot that yields none shows neither.
TEST_F(ItemCardTest, TheExperienceAGemSlotYieldsIsCaptionedBesideItsSparkle) {
    // The caption and sparkle need an experience item. It is put into the universe, and the
    // universe is shared as a global root, from where the card can reach it.
    Item xpLook;
    xpLook.id = "xp";
    StandardItems looks;
    looks.xpItem = &xpLook;
    progression.services.universe.standardItems = &looks;
    HeadlessGlobals::ShareRoot({.gameConfig = &progression.Content(), .universe = &progression.services.universe});
    const ItemCard::RuneSlot slot{&goldLook, {UnitUpgrade::Strength, 5}};
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());

    for (ItemCard* card : {&Simple(), &Tooltip()}) {
        ASSERT_TRUE(card->gemSlotRewardCaption);
        // The 10 is the experience that the slot yields. The second call below differs only in
        // passing 0 there.
        card->ShowGemSlot(slot, nullptr, [](const ItemConfig*) {}, true, 50, true, true, 10, -1, 3);
        Step();
        const engine::Label& caption = *card->gemSlotRewardCaption;
        ASSERT_TRUE(caption.GetNode().IsActiveInHierarchy());
        EXPECT_EQ(caption.Text(), "Hero XP");
        // The caption's left edge must not lie before the sparkle's right edge, with one unit
        // allowed for rounding.
        EXPECT_GE(ScreenRectOf(caption.GetNode(), camera).x, ScreenRectOf(*card->gemSlotRewardRoot, camera).Max().x - 1)
            << "it stands beside the sparkle, not over it";

        // The card is still open and its caption was just visible, so a yield of zero has to hide
        // it again.
        card->ShowGemSlot(slot, nullptr, [](const ItemConfig*) {}, true, 50, true, true, 0, -1, 3);
        Step();
        EXPECT_FALSE(caption.GetNode().IsActiveInHierarchy()) << "no experience, no caption";
        card->Close();
        Step();
    }
    // The shared root points to objects of this test, so it is cleared before they go out of
    // scope.
    HeadlessGlobals::Reset();
}

TEST_F(ItemCardTest, ClosingRaisesOnCloseOnceAndLetsGoOfTheItem) {
    ItemCard& card = Simple();
    int closed = 0;
    card.ShowAsTooltip(Gold()->ToItemVisuals(), nullptr);
    // Subscribed once the card is open, so nothing that showing it might raise is counted.
    card.onClose.Subscribe(&card, [&] { ++closed; });

    card.Close();
    // Closing a closed card must raise nothing, or a listener would run twice for one card. The
    // item is already released here, without a frame in between.
    card.Close();

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(card.item().config, nullptr);
}

TEST_F(ItemCardTest, TheTabsShowOnlyWhatAnItemHasAndTheTradeTabMarksBuyingAlone) {
    // Gives one of the two reagents a recipe by which it can be bought, and leaves the other
    // without any. The cast is needed because the content hands out const configs.
    ItemConfig& potion = const_cast<ItemConfig&>(*progression.Content().GetItem("reagent_a"));
    Recipe buy{.id = "recipe_buy_potion",
               .components = {ItemAmountConfig(Gold(), 10)},
               .result = {ItemAmountConfig(&potion, 1)}};
    potion.buyRecipe = &buy;
    ItemCard& card = Simple();
    ItemTabGroup& tabs = *card.itemTabGroup;

    // This reagent has no recipe, so the find tab is its only one, and a bar of buttons would
    // offer no choice.
    card.ShowWithTabSection(Visuals("reagent_b"), nullptr);
    Step();
    Step();
    ASSERT_TRUE(tabs.GetNode().IsActive()) << "any item but gold and idols has its find tab";
    EXPECT_FALSE(tabs.tabContentGroup->tabButtonBar->GetNode().IsActiveInHierarchy()) << "the find tab alone";
    tabs.SwitchToTab("FindTab");
    EXPECT_TRUE(tabs.findItemSection->noHitsRoot->IsActiveInHierarchy()) << "which says that nothing gives it";

    // The same card now shows an item that can be bought, so the trade tab joins the find tab. Its
    // content stays inactive until the tab is chosen.
    card.ShowWithTabSection(potion.ToItemVisuals(), nullptr);
    Step();
    Step();
    ASSERT_TRUE(tabs.GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(tabs.tradeTabContent->IsActiveInHierarchy()) << "closed until its tab is chosen";
    tabs.SwitchToTab("TradeTab");
    EXPECT_TRUE(tabs.tradeTabContent->IsActiveInHierarchy());
    EXPECT_TRUE(tabs.buyWidget->GetNode().IsActive());
    EXPECT_FALSE(tabs.sellWidget->GetNode().IsActive());
    EXPECT_FALSE(tabs.craftWidget->GetNode().IsActive());
    // Compares addresses: the panel must hold the recipe of this very item, not one that merely
    // looks alike.
    EXPECT_EQ(tabs.buyWidget->GetRecipe(), &buy);
    // Beside the find tab, the trade tab is marked with the buying icon alone.
    const Node& bar = tabs.tabContentGroup->tabButtonBar->GetNode();
    EXPECT_NE(bar.FindDescendant("Buy"), nullptr);
    EXPECT_EQ(bar.FindDescendant("Sell"), nullptr);

    // A tooltip never shows the tabs.
    card.ShowAsTooltip(potion.ToItemVisuals(), nullptr);
    // The tabs were visible a moment ago, so the tooltip has to switch them off for the same item,
    // and it does so without waiting for a frame.
    EXPECT_FALSE(tabs.GetNode().IsActive());
}

TEST_F(ItemCardTest, EachRecipePanelOfTheCardSaysWhatItsButtonDoes) {
    // The same item gets all three recipes: made from a reagent, bought for 10 gold and sold for
    // 5. With that, every panel has something to show and a caption to get wrong.
    ItemConfig& potion = const_cast<ItemConfig&>(*progression.Content().GetItem("reagent_a"));
    const ItemConfig* reagent = progression.Content().GetItem("reagent_b");
    Recipe craft{.id = "recipe_craft_potion",
                 .components = {ItemAmountConfig(reagent, 1)},
                 .result = {ItemAmountConfig(&potion, 1)}};
    Recipe buy{.id = "recipe_buy_potion",
               .components = {ItemAmountConfig(Gold(), 10)},
               .result = {ItemAmountConfig(&potion, 1)}};
    Recipe sell{.id = "recipe_sell_potion",
                .components = {ItemAmountConfig(&potion, 1)},
                .result = {ItemAmountConfig(Gold(), 5)}};
    potion.craftRecipe = &craft;
    potion.buyRecipe = &buy;
    potion.sellRecipe = &sell;
    ItemCard& card = Simple();
    ItemTabGroup& tabs = *card.itemTabGroup;
    // All three panels can be passed as a CraftWidget, so the word on the button is what tells
    // their purposes apart for the player.
    const auto label = [](const CraftWidget& panel) { return std::string(panel.craftButton->text->Text()); };

    // Shown twice because the card and its panels are reused. A caption that is right when first
    // opened could be lost or overwritten on the second opening.
    for (int shown = 0; shown < 2; ++shown) {
        card.ShowWithTabSection(potion.ToItemVisuals(), nullptr);
        Step();
        tabs.SwitchToTab("CraftTab");
        Step();
        EXPECT_EQ(label(*tabs.craftWidget), "Craft");
        tabs.SwitchToTab("TradeTab");
        Step();
        EXPECT_EQ(label(*tabs.buyWidget), "Buy") << "shown " << shown;
        EXPECT_EQ(label(*tabs.sellWidget), "Sell") << "shown " << shown;
        card.Close();
        Step();
    }
}

/// One cost item over a player who holds some of it.
class ItemProgressElementTest : public testing::Test {
protected:
    // The element is found on the stage in the initialiser, before the player is bound in the
    // body; no test calls Init on it earlier than that.
    ItemProgressElementTest()
        : element(*stage.Show("ui/widgets/item_progress_element.xml").GetComponent<ItemProgressElement>()) {
        test.Bind();
    }

    std::string Text() const { return std::string(element.progressText->Text()); }

    TestPlayer test;
    // Must stay declared before element, because members are initialised in this order and element
    // is looked up on the stage.
    UiStage stage;
    ItemProgressElement& element;
};

TEST_F(ItemProgressElementTest, AnswersWhatIsMissingAndCountsUnitsOfTheItem) {
    test.player.items.AddItem(&test.gold, 7);

    // Init answers the amount needed minus the amount held: 5 minus 7 is -2, so a negative answer
    // means two to spare and a positive one what is missing.
    EXPECT_EQ(element.Init(ItemAmountConfig(&test.gold, 5), test.player), -2);
    EXPECT_EQ(Text(), "7/5");
    EXPECT_TRUE(element.readyGroup->IsActive());

    element.Init(ItemAmountConfig(&test.gold, 2), test.player);
    // The argument is a number of units, each costing the 2 gold given to Init. Three units need
    // 6, which 7 gold covers. Four need 8, so the ready group goes off and the bar fills to 7/8.
    element.UpdateAmounts(3);
    EXPECT_EQ(Text(), "7/6");
    element.UpdateAmounts(4);
    EXPECT_EQ(Text(), "7/8");
    EXPECT_FALSE(element.readyGroup->IsActive());
    EXPECT_FLOAT_EQ(element.fillImage->FillAmount(), 7.0f / 8);
}

TEST_F(ItemProgressElementTest, TheTextTakesTheAppearanceOfWhatCanBeAfforded) {
    element.SetTextColors(Color::Green(), nullptr, Color::Red(), nullptr);
    // Holding exactly the amount needed is enough, and a cost of nothing can be paid with nothing.
    // Only 3 of 5 falls short. The third number is 10 in every row, so it cannot be the cause of a
    // change in colour.
    const struct {
        int amount, needed, next;
        Color expected;
    } cases[] = {{5, 5, 10, Color::Green()}, {0, 0, 10, Color::Green()}, {3, 5, 10, Color::Red()}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        element.SetProgress(c.amount, c.needed, c.next);
        EXPECT_EQ(element.progressText->GetColor(), c.expected);
    }
}

TEST_F(ItemProgressElementTest, FollowsTheInventoryUntilCleared) {
    element.Init(ItemAmountConfig(&test.gold, 10), test.player);
    // Init reads the inventory once. Following later changes takes this separate subscription.
    element.SubscribeToItemEvents(test.player.items);

    test.player.items.AddItem(&test.gold, 4);
    // Gems are another item, and their change must not touch the gold shown. The expected text is
    // computed from the inventory, which gives "4/10".
    test.player.items.AddItem(&test.gems, 4);
    EXPECT_EQ(Text(), std::to_string(test.player.items.GetAmountOf(&test.gold)) + "/10");

    // Ends the subscription but leaves the last text standing, so the gold added next must not
    // appear.
    element.Clear();
    const std::string before = Text();
    test.player.items.AddItem(&test.gold, 4);
    EXPECT_EQ(Text(), before);
}

TEST_F(ItemProgressElementTest, ATapOnTheItemRunsItsActionUntilTheButtonIsDisabled) {
    int presses = 0;
    element.onPressed = [&presses] { ++presses; };

    stage.Click("IconSlot");
    EXPECT_EQ(presses, 1);
    // The amounts under the icon take no tap.
    stage.Click("Bar");
    EXPECT_EQ(presses, 1);

    // The action is still set, so the tap has to be stopped at the button itself.
    element.DisableButton();
    stage.Click("IconSlot");
    EXPECT_EQ(presses, 1);
}

TEST_F(ItemProgressElementTest, PopsUpTheAmountNeededAsALoss) {
    stage.ShowXml(R"(<Label name="Popup" text=""/>)");
    // The element copies this label for each popup, so the blueprint itself stays where it is and
    // the group holds exactly one child afterwards.
    element.textPopupBlueprint = &stage.Find("Popup");
    element.SetProgress(0, 12, 12);

    // The text is the amount needed with a minus sign, here 12 as "-12", and it appears in the
    // group without a frame being run.
    element.PopUpTextFromAmountNeeded();

    ASSERT_EQ(element.textPopupGroup->ChildCount(), 1);
    EXPECT_EQ(element.textPopupGroup->GetChild(0).GetComponent<engine::Label>()->Text(), "-12");
}

}  // namespace
}  // namespace grix
