/*
 * Follows an idol through its popup and the screens around it: equipping, replacing, removing,
 * dismantling, crafting, selling and buying a mold. The fixture makes one unit, three idols for
 * the same slot, and the recipes and items these actions use. Tests put the player into a state,
 * open a screen, act through its widgets and step the frame loop. They then check the slot, the
 * inventory, the requests sent and which screens are still open, so that a refused action can be
 * told from a completed one.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/store/Product.h"
#include "content/store/Recipe.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolElement.h"
#include "features/idols/screens/IdolEquipWidget.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/units/screens/EligibleCreaturesList.h"
#include "features/units/screens/ItemTabGroup.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A fox that wears idols, two idols for its left slot that anyone may wear, one that needs rank 5, a mold that makes
/// the second idol from a material, the tickets to take idols off, and a dismantle that gives two materials for 10
/// gold.
class IdolPopupTest : public testing::Test {
protected:
    IdolPopupTest() {
        GameConfig& content = progression.Content();
        TestPlayer& test = progression.Test();
        fox = &test.AddUnit("unit_fox", UnitElement::RED);
        ticket = &test.AddItem("currency_remove_idol_ticket", ItemType::Currency);
        // The content has to be told which item pays for taking an idol off; the replace and
        // remove tests count this one.
        content.standardItems.removeIdolTicketItem = ticket;
        material = &test.AddItem("idol_core", ItemType::IdolCoreMaterial);
        dismantle.id = "recipe_dismantle";
        dismantle.result = {ItemAmountConfig(material, 2)};
        // All three idols go into the left slot, so they compete for one place. Only the last asks
        // for a rank.
        worn = &AddIdol("idol_worn", 0);
        fresh = &AddIdol("idol_fresh", 0);
        high = &AddIdol("idol_high", 5);
        mold = &test.AddItem("mold_fresh", ItemType::IdolMold);
        // Mold and idol point at each other, and the idol also points at its recipe. The idols are
        // therefore made before the mold, and the links back are filled in afterwards.
        mold->mold.emplace().idol = fresh;
        craft.id = "recipe_craft_fresh";
        // Two components with one piece of each: the craft tab's progress text counts to 2 because
        // of them.
        craft.components = {ItemAmountConfig(mold, 1), ItemAmountConfig(material, 1)};
        craft.result = {ItemAmountConfig(fresh, 1)};
        fresh->craftRecipe = &craft;
        fresh->idol->mold = mold;
        fox->equippableIdols = {worn, fresh, high};
        content.allIdols = {worn, fresh, high};
        // The content is bound after its last change here, then the progression is made, and the
        // menus are built from it.
        test.Bind();
        progression.Make();
        menus = std::make_unique<TestMenus>(*progression.progression);
        UnitProgress& unit = *Player().units.AddUnit(fox, false, false);
        // Rank 1 is enough for the two idols without restriction and too low for the one that
        // needs rank 5.
        unit.rank = 1;
    }

    // Makes an idol for the left slot. Every idol shares the one dismantle recipe and the price of
    // 10 gold, so a dismantle pays back the same whichever idol it takes.
    ItemConfig& AddIdol(const std::string& id, int minRank) {
        ItemConfig& idol = progression.Test().AddItem(id, ItemType::Idol);
        IdolConfig& config = idol.idol.emplace();
        config.slot = IdolSlot::Left;
        config.dismantleRecipe = &dismantle;
        config.dismantleGoldCost = 10;
        if (minRank > 0) {
            config.unitModifier.emplace().unitFilters.emplace().filters.push_back(UnitFilterConfig{.minRank = minRank});
        }
        return idol;
    }

    UserProgressionData& Player() { return progression.Player(); }
    ItemProgressionData& Items() { return Player().items; }
    // Looks the progress up on each call. It dereferences the result, which holds because the
    // constructor adds the fox.
    UnitProgress& Fox() { return *Player().units.GetUnitProgress(fox); }
    IdolPopup& Popup() { return Required(menus->Menus().GetIdolPopup()); }
    // Counts the requests of one type since the fixture was made, so a test with two steps sees
    // their sum.
    int Sent(const std::string& type) const {
        const auto types = progression.SentTypes();
        return static_cast<int>(std::ranges::count(types, type));
    }
    bool Shows(const Node& node) const { return node.IsActiveInHierarchy(); }

    TestProgression progression;
    // Declared after the progression it is built from, so it is destroyed before it.
    std::unique_ptr<TestMenus> menus;
    // The idol configs hold the addresses of both recipes, so they are members and not locals of
    // the constructor.
    Recipe dismantle;
    Recipe craft;
    UnitTypeConfig* fox = nullptr;
    ItemConfig* ticket = nullptr;
    ItemConfig* material = nullptr;
    ItemConfig* worn = nullptr;
    ItemConfig* fresh = nullptr;
    ItemConfig* high = nullptr;
    ItemConfig* mold = nullptr;
};

TEST_F(IdolPopupTest, EquipPutsTheOwnedIdolIntoTheEmptySlotAndClosesThePopup) {
    Items().AddItem(fresh, 1);
    // The second argument is the idol now in the slot, here none, and the third is the unit the
    // popup is opened for.
    Popup().ShowIdolForEquipView(fresh, nullptr, fox);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().ActiveTabId(), IdolPopup::kEquipTab);
    EXPECT_TRUE(Popup().IsTabVisible(IdolPopup::kDismantleTab));

    EXPECT_TRUE(Popup().EquipWidget().DoApplyIdol());

    EXPECT_EQ(Fox().GetIdol(IdolSlot::Left), fresh->id);
    // A worn idol is not counted in the inventory: equipping takes the single copy out of it.
    EXPECT_EQ(Items().GetAmountOf(fresh), 0);
    EXPECT_EQ(Sent("SET_STATUE"), 1);
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(IdolPopupTest, AnEquipTheUnitServiceRefusesLeavesEverythingAndThePopupOpen) {
    Items().AddItem(high, 1);
    Popup().ShowIdolForEquipView(high, nullptr, fox);
    Step();
    // The widget already knows that the rank is too low and says so. The call below skips the
    // button and goes straight to the action, which has to refuse as well.
    const IdolEquipWidget& widget = Popup().EquipWidget();
    EXPECT_FALSE(widget.CanApplyToEmptySlot());
    EXPECT_EQ(widget.canNotEquipText->Text(), "The creature needs rank 5 to wear this idol.");

    EXPECT_FALSE(Popup().EquipWidget().DoApplyIdol());

    EXPECT_TRUE(Fox().GetIdol(IdolSlot::Left).empty());
    EXPECT_EQ(Items().GetAmountOf(high), 1);
    EXPECT_EQ(Sent("SET_STATUE"), 0);
    EXPECT_TRUE(Popup().IsOpen()) << "a refusal plays nothing as a success";
}

TEST_F(IdolPopupTest, ReplaceIsOfferedOnlyWhenTheUnitCanWearTheNewIdol) {
    // Writes the slot directly, so the worn idol is in the slot without ever having been in the
    // inventory.
    Fox().SetIdol(IdolSlot::Left, worn->id);
    Items().AddItem(high, 1);
    Items().AddItem(ticket, 2);
    Popup().ShowIdolForEquipView(high, worn, fox);
    Step();
    IdolEquipWidget& widget = Popup().EquipWidget();
    EXPECT_FALSE(widget.replaceButtonWithConfirm->GetNode().IsActive());
    // A replace is a removal followed by an equip. The refusal has to come before the removal;
    // otherwise the slot would be left empty and a ticket gone for nothing.
    EXPECT_FALSE(widget.DoReplaceIdol());
    EXPECT_EQ(Fox().GetIdol(IdolSlot::Left), worn->id) << "the slot keeps its idol";
    EXPECT_EQ(Items().GetAmountOf(ticket), 2) << "no ticket is spent";
    EXPECT_EQ(Sent("REMOVE_IDOL"), 0);

    // The same slot and tickets with an idol of no rank demand: now the replace is offered.
    Items().AddItem(fresh, 1);
    Popup().ShowIdolForEquipView(fresh, worn, fox);
    Step();
    ASSERT_TRUE(widget.replaceButtonWithConfirm->GetNode().IsActive());
    // The confirmation names the worn idol's rank, which is 0 for an idol without restriction.
    EXPECT_NE(widget.replaceButtonWithConfirm->confirmLabel->Text().find("(rank 0) with"), std::string::npos);
    // One press sends both requests. It spends one of the 2 tickets, returns the worn idol to the
    // inventory and moves the new one into the slot.
    widget.replaceButtonWithConfirm->OnActionButton();

    EXPECT_EQ(Fox().GetIdol(IdolSlot::Left), fresh->id);
    EXPECT_EQ(Items().GetAmountOf(worn), 1);
    EXPECT_EQ(Items().GetAmountOf(fresh), 0);
    EXPECT_EQ(Items().GetAmountOf(ticket), 1);
    EXPECT_EQ(Sent("REMOVE_IDOL"), 1);
    EXPECT_EQ(Sent("SET_STATUE"), 1);
}

TEST_F(IdolPopupTest, ARemoveWithoutATicketShowsWhereToGetOne) {
    Fox().SetIdol(IdolSlot::Left, worn->id);
    // The idol shown is also the worn one, which makes the popup offer a removal.
    Popup().ShowIdolForEquipView(worn, worn, fox);
    Step();
    IdolEquipWidget& widget = Popup().EquipWidget();
    ASSERT_TRUE(widget.removeButtonWithConfirm->GetNode().IsActive());
    // With no ticket held the press changes nothing on the unit and opens an item card instead.
    widget.removeButtonWithConfirm->OnActionButton();
    Step();
    EXPECT_EQ(Fox().GetIdol(IdolSlot::Left), worn->id);
    EXPECT_TRUE(Required(menus->Menus().GetItemCardPopupSimple(false)).IsOpen());

    // The popup has stayed open, so the same button works as soon as a ticket is there.
    Items().AddItem(ticket, 1);
    widget.removeButtonWithConfirm->OnActionButton();
    EXPECT_TRUE(Fox().GetIdol(IdolSlot::Left).empty());
    EXPECT_EQ(Items().GetAmountOf(worn), 1);
    EXPECT_EQ(Items().GetAmountOf(ticket), 0);
}

TEST_F(IdolPopupTest, DismantleGivesThePaybackOnlyWhenTheUnitServiceDoesIt) {
    Items().AddItem(fresh, 1);
    // Adds the difference to 10, whatever the player started with. The gold then covers exactly
    // one dismantle, and the 0 at the end proves its price.
    Items().AddItem(&progression.Test().gold, 10 - Items().GetAmountOf(&progression.Test().gold));
    Popup().ShowIdol(fresh);
    Step();
    ASSERT_TRUE(Popup().IsTabVisible(IdolPopup::kDismantleTab));
    // Gone from the inventory behind the popup's back: the service refuses.
    Items().ConsumeAll(fresh);
    EXPECT_FALSE(Popup().DismantleWidget().DoDismantle());
    EXPECT_TRUE(Popup().IsOpen()) << "a refused dismantle plays nothing as a success";
    EXPECT_EQ(Items().GetAmountOf(material), 0);
    EXPECT_EQ(Sent("DISMANTLE_IDOL"), 0);

    // Puts the idol back and tries again in the same open popup; the refusal must not have used
    // the widget up.
    Items().AddItem(fresh, 1);
    EXPECT_TRUE(Popup().DismantleWidget().DoDismantle());
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(Items().GetAmountOf(material), 2);
    EXPECT_EQ(Items().GetAmountOf(fresh), 0);
    EXPECT_EQ(Items().GetAmountOf(&progression.Test().gold), 0);
    EXPECT_EQ(Sent("DISMANTLE_IDOL"), 1);
}

TEST_F(IdolPopupTest, DismantlingTheWornIdolEmptiesTheSlot) {
    // The worn idol is not in the inventory, so the dismantle has to take it from the slot. It
    // sends a request of another type than the one for an idol that is merely owned.
    Fox().SetIdol(IdolSlot::Left, worn->id);
    Items().AddItem(&progression.Test().gold, 10 - Items().GetAmountOf(&progression.Test().gold));
    Popup().ShowIdolForEquipView(worn, worn, fox);
    Step();
    ASSERT_TRUE(Popup().IsTabVisible(IdolPopup::kDismantleTab));
    EXPECT_TRUE(Popup().DismantleWidget().DoDismantle());
    EXPECT_TRUE(Fox().GetIdol(IdolSlot::Left).empty());
    EXPECT_EQ(Items().GetAmountOf(material), 2);
    EXPECT_EQ(Sent("DISMANTLE_EQUIPPED_IDOL"), 1);
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(IdolPopupTest, ACraftForAUnitReopensTheEquipViewOfferingAReplaceOfTheWornIdol) {
    Fox().SetIdol(IdolSlot::Left, worn->id);
    Items().AddItem(mold, 1);
    Items().AddItem(material, 1);
    // The ticket is not needed for the craft. It is there for the replace that the reopened popup
    // offers.
    Items().AddItem(ticket, 1);
    Popup().ShowCraftableIdol(fresh, fox);
    Step();
    EXPECT_EQ(Popup().ActiveTabId(), IdolPopup::kCraftTab);
    EXPECT_FALSE(Popup().IsTabVisible(IdolPopup::kEquipTab)) << "not owned yet";

    Popup().OnCraftButton();
    Step();
    // The crafting sequence: the mold breaks, the idol shows, and a tap before then does nothing.
    IdolCraftingSequence& sequence = Required(menus->Menus().GetIdolCraftingSequence(false));
    ASSERT_TRUE(sequence.IsOpen());
    EXPECT_EQ(sequence.IdolItem(), fresh);
    // A tap before the reveal must not skip ahead: the sequence still waits for its click
    // afterwards.
    sequence.OnFullScreenButton();
    EXPECT_TRUE(sequence.IsWaitingForClick());
    // Steps until the idol is revealed, with a limit of 10, so that a sequence that hangs fails
    // the test instead of blocking it.
    ASSERT_TRUE(engine::FrameLoop::StepUntil([&sequence] { return sequence.IsRevealed(); }, 10));
    EXPECT_TRUE(Popup().IsTabVisible(IdolPopup::kCraftTab)) << "the popup waits under the sequence";
    // After the reveal the same tap ends the sequence, and the popup beneath turns to the equip
    // tab.
    sequence.OnFullScreenButton();
    ASSERT_TRUE(engine::FrameLoop::StepUntil([&sequence] { return !sequence.IsOpen(); }, 5));
    Step();

    EXPECT_EQ(Items().GetAmountOf(fresh), 1);
    // The recipe used up the only mold, and the result went to the inventory and not straight onto
    // the unit.
    EXPECT_EQ(Items().GetAmountOf(mold), 0);
    EXPECT_EQ(Sent("USE_RECIPE"), 1);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().ActiveTabId(), IdolPopup::kEquipTab);
    EXPECT_TRUE(Popup().EquipWidget().replaceButtonWithConfirm->GetNode().IsActive())
        << "the unit's idol is passed, so the tab offers a replace, not an equip into a taken slot";
    EXPECT_FALSE(Popup().EquipWidget().equipButton->GetNode().IsActive());
}

TEST_F(IdolPopupTest, AnIdolWithASellRecipeHasATradeTabWithItsSellPanelAlone) {
    // The recipe is a local of this test while the idol belongs to the fixture, which is why the
    // pointer is cleared on the last line.
    Recipe sell{.id = "recipe_sell_fresh",
                .components = {ItemAmountConfig(fresh, 1)},
                .result = {ItemAmountConfig(&progression.Test().gold, 50)}};
    fresh->sellRecipe = &sell;
    Items().AddItem(fresh, 1);
    Popup().ShowIdol(fresh);
    Step();
    ASSERT_TRUE(Popup().IsTabVisible(IdolPopup::kTradeTab));
    EXPECT_FALSE(Popup().IsTabVisible(IdolPopup::kFindTab)) << "an idol is found nowhere";

    Popup().SelectTab(IdolPopup::kTradeTab);
    EXPECT_EQ(Popup().ActiveTabId(), IdolPopup::kTradeTab);
    EXPECT_TRUE(Shows(Popup().sellWidget->GetNode()));
    EXPECT_FALSE(Popup().buyWidget->GetNode().IsActive());
    EXPECT_EQ(Popup().sellWidget->GetRecipe(), &sell);
    fresh->sellRecipe = nullptr;
}

TEST_F(IdolPopupTest, AnOwnedIdolThatIsBetterForSomeUnitOpensOnTheUnitsThatCanWearIt) {
    // The fox's left slot is empty and this idol has no rank demand, so it is better for the fox.
    // That is what makes the popup prefer the tab of eligible units.
    Items().AddItem(fresh, 1);
    Popup().ShowIdol(fresh);
    Step();
    EXPECT_EQ(Popup().ActiveTabId(), IdolPopup::kEligibleTab);
    EXPECT_FALSE(Popup().IsTabVisible(IdolPopup::kEquipTab)) << "no unit is chosen";

    // Reuses the open popup for the mold. The tabs that act on an owned idol must go, although the
    // player still owns the idol it makes.
    Popup().ShowMoldPopup(mold, nullptr, true);
    Step();
    EXPECT_FALSE(Popup().IsTabVisible(IdolPopup::kEquipTab));
    EXPECT_FALSE(Popup().IsTabVisible(IdolPopup::kDismantleTab));
}

TEST_F(IdolPopupTest, TappingACardAmongTheUnitsThatCanWearTheIdolOpensThatUnitsProfile) {
    Items().AddItem(fresh, 1);
    Popup().ShowIdol(fresh);
    Step();
    ASSERT_EQ(Popup().ActiveTabId(), IdolPopup::kEligibleTab);
    const std::vector<UnitCard*> cards = Popup().eligibleCreaturesList->GetNode().GetComponentsInChildren<UnitCard>();
    // The fox is the only unit in the player's collection, so one card is the full list.
    ASSERT_EQ(cards.size(), 1U);
    ASSERT_NE(cards[0]->GetButton(), nullptr);
    cards[0]->GetButton()->onClick();
    Step();
    const UnitProfileMenu* profile = menus->Menus().GetUnitProfileMenu(false);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsOpen());
    EXPECT_EQ(profile->GetUnit(), fox);
}

TEST_F(IdolPopupTest, AnOwnedIdolBetterForNoUnitOpensOnItsFirstTab) {
    // The fox wears an idol as good as this one, so none of its tabs is preferred.
    Fox().SetIdol(IdolSlot::Left, worn->id);
    Items().AddItem(fresh, 1);
    Popup().ShowIdol(fresh);
    Step();
    Step();
    EXPECT_EQ(Popup().ActiveTabId(), IdolPopup::kDismantleTab);
    EXPECT_TRUE(Shows(Popup().DismantleWidget().GetNode()));
}

TEST_F(IdolPopupTest, TappingTheCardOfTheUnitAnIdolIsShownForShowsItsProfile) {
    Items().AddItem(fresh, 1);
    Popup().ShowIdolForEquipView(fresh, nullptr, fox);
    Step();
    // Shared by both parts of the test. A failed ASSERT inside the lambda ends only the lambda,
    // not the test.
    const auto tapCard = [this] {
        UnitCard& card = Required(Popup().InfoPanel().unitCard.Get());
        ASSERT_TRUE(Shows(card.GetNode()));
        ASSERT_NE(card.GetButton(), nullptr);
        card.GetButton()->onClick();
        Step();
    };

    // Over another screen, the profile opens over the popup.
    tapCard();
    const UnitProfileMenu* profile = menus->Menus().GetUnitProfileMenu(false);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsOpen());
    EXPECT_EQ(profile->GetUnit(), fox);

    // Over that very profile, the tap leaves the popup for it.
    Popup().ShowIdolForEquipView(fresh, nullptr, fox);
    Step();
    tapCard();
    EXPECT_FALSE(Popup().IsOpen(true));
    // The same profile object is checked again: the tap uncovers it, still showing the fox.
    EXPECT_TRUE(profile->IsOpen());
    EXPECT_EQ(profile->GetUnit(), fox);
}

TEST_F(IdolPopupTest, TheSlotViewListsTheWornAndOwnedIdolsHighestLevelFirstAndOpensTheEquipView) {
    // Levels 3 and 7 give the sort a clear answer, and the higher one belongs to the idol that the
    // fox cannot wear. Rank therefore does not push an entry down the list.
    worn->idol->idolLevel = 3;
    high->idol->idolLevel = 7;
    Fox().SetIdol(IdolSlot::Left, worn->id);
    Items().AddItem(high, 1);
    IdolSlotEquipAndCraftView& view = Required(menus->Menus().GetIdolSlotEquipAndCraftView());
    // Set by the view's closing callback. It stays null until then, so the last check proves both
    // the call and the unit passed.
    const UnitTypeConfig* closedFor = nullptr;
    view.Show(fox, IdolSlot::Left, [&closedFor](const UnitTypeConfig* unit) { closedFor = unit; });
    Step();
    ASSERT_TRUE(view.IsOpen());
    const std::vector<IdolElement*> entries = view.Elements();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0]->Item(), high);
    EXPECT_TRUE(entries[0]->rankUpGroup->IsActive()) << "rank 5 is above the fox's";
    EXPECT_TRUE(entries[0]->grayedOutButtonPanel->GetNode().IsActive());
    EXPECT_EQ(entries[1]->Item(), worn);
    EXPECT_TRUE(entries[1]->equippedGroup->IsActive()) << "the worn idol, although the player owns none";
    // The count takes in the worn idol as well as the owned one, like the list itself.
    EXPECT_EQ(view.GetUpdatedLocalizedHeaders()[0], "Equip (2)");

    // Pressing the worn idol's entry opens the popup with that idol as both the one shown and the
    // one worn, hence the remove button.
    entries[1]->OnButtonPressed();
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().ActiveTabId(), IdolPopup::kEquipTab);
    EXPECT_TRUE(Popup().EquipWidget().removeButtonWithConfirm->GetNode().IsActive());

    // A remove closes the popup and the panel, whose opener hears of it.
    Items().AddItem(ticket, 1);
    // The popup closes with the removal. The panel slides away after it, which the second of
    // frames below allows for, and only then is the callback checked.
    EXPECT_TRUE(Popup().EquipWidget().DoRemoveIdol());
    StepSeconds(1);
    EXPECT_FALSE(view.IsOpen()) << "the sheet has slid away";
    EXPECT_EQ(closedFor, fox);
}

TEST_F(IdolPopupTest, TheCraftTabShowsHowFarEachRecipeIsAndAnAddedMoldSwitchesToIt) {
    IdolSlotEquipAndCraftView& view = Required(menus->Menus().GetIdolSlotEquipAndCraftView());
    bool closed = false;
    view.Show(fox, IdolSlot::Left, [&closed](const UnitTypeConfig* /*unit*/) { closed = true; });
    Step();
    EXPECT_EQ(view.SelectedTab(), 0);

    // No frame is stepped before the checks: the view reacts while the item is being added.
    Items().AddItem(mold, 1);
    EXPECT_EQ(view.SelectedTab(), 1) << "an added mold shows the craft tab";
    std::vector<IdolElement*> entries = view.Elements();
    // Finds the entry by its idol, since the place in the list is not what this test is about.
    const auto freshEntry = std::ranges::find(entries, fresh, &IdolElement::Item);
    ASSERT_NE(freshEntry, entries.end());
    IdolElement& element = **freshEntry;
    // Of the two components the mold is there and the material is not, which makes one of two.
    EXPECT_EQ(element.progressText->Text(), "1/2");
    EXPECT_TRUE(element.progressText->GetNode().IsActive());
    EXPECT_FALSE(element.readyGroup->IsActive());

    // Completes the recipe. The element found earlier is still the one on show, so it has to
    // update in place: the ready mark takes the place of the text.
    Items().AddItem(material, 1);
    EXPECT_FALSE(element.progressText->GetNode().IsActive());
    EXPECT_TRUE(element.readyGroup->IsActive());

    // Closed with the modal stack, the opener's action does not run.
    view.OnModalClosedInSnapshot();
    EXPECT_FALSE(view.IsOpen());
    EXPECT_FALSE(closed);
}

TEST_F(IdolPopupTest, TheUnitProfilesIdolSlotOpensItsPanelAndAnEquipThereShowsTheIdolOnTheStatue) {
    Items().AddItem(fresh, 1);
    UnitProfileMenu& profile = Required(menus->Menus().GetUnitProfileMenu());
    profile.Show(fox, nullptr, {}, false, nullptr);
    Step();
    ASSERT_TRUE(profile.IsOpen());
    // Nothing is worn yet, so the statue's container for the left slot is empty while the effect
    // invites the player to fill it.
    EXPECT_EQ(profile.idolSlotContainers[0]->ChildCount(), 0);
    EXPECT_TRUE(profile.idolSlotEffects[0]->IsActive()) << "an owned idol fits the empty slot";

    profile.OnLeftIdolSlot();
    Step();
    IdolSlotEquipAndCraftView& view = Required(menus->Menus().GetIdolSlotEquipAndCraftView(false));
    ASSERT_TRUE(view.IsOpen());
    std::vector<IdolElement*> entries = view.Elements();
    // One entry, for the single idol owned; the slot itself adds none.
    ASSERT_EQ(entries.size(), 1U);
    entries[0]->OnButtonPressed();
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    // Equipping closes the popup at once and the slot panel after its slide. The profile beneath
    // has to come back and show the new idol.
    EXPECT_TRUE(Popup().EquipWidget().DoApplyIdol());
    StepSeconds(1);

    EXPECT_FALSE(view.IsOpen());
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_TRUE(profile.IsOpen()) << "the panel's close restores the profile";
    EXPECT_EQ(Fox().GetIdol(IdolSlot::Left), fresh->id);
    EXPECT_EQ(profile.idolSlotContainers[0]->ChildCount(), 1) << "the statue carries the idol";
    // The slot is taken now and no better idol is left in the inventory, so the invitation goes
    // out.
    EXPECT_FALSE(profile.idolSlotEffects[0]->IsActive());
}

TEST_F(IdolPopupTest, AMoldFromTheStoreShowsItsPriceAndNoTabsAndRunsTheStoresBackOnceOutsideASnapshot) {
    const Product& product = progression.Test().AddProduct(
        "product_mold", {ItemAmountConfig(&progression.Test().gems, 5)}, {ItemAmountConfig(mold, 1)});
    // Shares no ownership: the pointer is built on an empty shared_ptr and only carries the
    // address. It never deletes the product, which the test content made.
    const auto shared = std::shared_ptr<const Product>(std::shared_ptr<const Product>{}, &product);
    int purchases = 0;
    int backs = 0;
    Popup().ShowPurchaseableMold(mold, shared, [&purchases] { ++purchases; }, [&backs] { ++backs; });
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_TRUE(Popup().purchaseGroup->IsActive());
    EXPECT_FALSE(Popup().itemTabGroup->GetNode().IsActive());
    // The popup leaves the purchase to the store's callback, so the counter is all that changes
    // here.
    Popup().OnPurchaseButton();
    EXPECT_EQ(purchases, 1);

    Popup().OnBackButton();
    EXPECT_EQ(backs, 1);
    // Opens the popup for an ordinary idol. The store's back action must have been dropped, or
    // leaving this view would run it a second time.
    Popup().ShowIdol(fresh);
    Popup().OnBackButton();
    EXPECT_EQ(backs, 1) << "the store's back runs once";

    // Sets a fresh back action, so that the count staying at 1 shows it was held back and not
    // merely absent.
    Popup().ShowPurchaseableMold(mold, shared, [] {}, [&backs] { ++backs; });
    Popup().OnModalClosedInSnapshot();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(backs, 1) << "not when the popup closes inside a snapshot";
}

TEST_F(IdolPopupTest, TheBackKeyLeavesTheSlotPanelOverTheProfileAndThenTheProfile) {
    UnitProfileMenu& profile = Required(menus->Menus().GetUnitProfileMenu());
    {
        profile.Show(fox, nullptr, {}, false, nullptr);
        engine::FrameLoop::StepSeconds(1);
        ASSERT_TRUE(profile.IsOpen());
        // The panel opens and closes over a snapshot each time; the second time as the first.
        for (int round = 0; round < 2; ++round) {
            profile.OnLeftIdolSlot();
            engine::FrameLoop::StepSeconds(1);
            IdolSlotEquipAndCraftView& view = Required(menus->Menus().GetIdolSlotEquipAndCraftView(false));
            ASSERT_TRUE(view.IsOpen()) << round;
            // The first Escape reaches only the topmost screen: the panel goes and the profile
            // stays.
            TestInput::PressKey(engine::KeyCode::Escape);
            engine::FrameLoop::StepSeconds(1);
            EXPECT_FALSE(view.IsOpen()) << round;
            ASSERT_TRUE(profile.IsOpen()) << round;
        }
        // With the panel gone, the same key now closes the profile.
        TestInput::PressKey(engine::KeyCode::Escape);
        engine::FrameLoop::StepSeconds(2);
        EXPECT_FALSE(profile.IsOpen());
    }
}

}  // namespace
}  // namespace grix
