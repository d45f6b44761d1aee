/*
 * Drives the hero profile menu and the screens reached from it, such as the item picker, the save
 * popup and the wardrobe, inside a client built for the test. The fixture fills the content first,
 * then the player's record, and makes the progression and its menus last, so that they start from
 * finished data. A test acts by calling press handlers or sending input, then steps frames so that
 * the menus can react before anything is read. Results are read from two sides that can differ:
 * the look selected in the menu, and the player's record, which takes that look over only when it
 * is saved. Gold and the list of sent commands show whether a save or a purchase went through.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/heroes/HeroStatsData.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/ProductCost.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/world/LocationConfig.h"
#include "core/text/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/OneStepLesson.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// The price of the second helmet's variant 1, shared by the fixture that sets it and the test that
// expects exactly this sum to leave the player's gold.
constexpr int kColourGold = 100;

/// The hero profile of a running client whose hero wears the content's default outfit, saved as its first own
/// outfit, and owns two helmets of its own: a plain one, and one with a colour for gold and one for gems.
class HeroProfileMenuTest : public testing::Test {
protected:
    // The order counts: the helmets join the content before the player is given them, and the
    // record is complete before the menus are built on it.
    HeroProfileMenuTest() {
        // A fixed time keeps the results independent of the moment the tests are run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        BindToSampleLooks(progression.Content());
        GameConfig& content = progression.Content();
        plainHelm = &AddHelm("test_helm_plain", {});
        // Gives three variants in all: 0 is the helmet's own look, 1 costs 100 gold and 2 costs 25
        // of the gem item.
        colourHelm = &AddHelm("test_helm_colours", {kColourGold, 0});

        UserProgressionData& player = progression.Player();
        const EquipmentMap outfit = content.equipmentConfig->GetDefaultEquipmentSetCopy();
        // The hero record refuses pieces that the player does not own, so each piece of the outfit
        // is added to the items before it is worn.
        for (const auto& [slot, itemId] : outfit.map) {
            player.items.AddItem(content.GetItem(itemId), 1);
        }
        player.items.AddItem(plainHelm, 1);
        player.items.AddItem(colourHelm, 1);
        // Tests compare with the amount read just before a purchase, so this sum only has to be
        // large enough to pay for it.
        player.items.AddItem(content.standardItems.goldItem, 20000);
        // The worn pieces, the stored outfit "0" and the current slot id agree from the start.
        // That is why the profile opens with nothing to save.
        player.hero.equipmentMap = outfit;
        player.hero.wardrobes.insert_or_assign("0", outfit);
        player.hero.currentWardrobeSlotId = "0";
        made = &progression.Make();
        menus = std::make_unique<TestMenus>(*made);
        // A phone's screen, so that the strips show what a player sees.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        menu = menus->Menus().GetHeroProfileMenu();
    }

    /// A Rare helmet; each price in `variantGold` is a colour for that much gold, 0 one for the gem price of its
    /// rarity.
    ItemConfig& AddHelm(const std::string& id, const std::vector<int>& variantGold) {
        GameConfig& content = progression.Content();
        ItemConfig& item = content.Add(content.items, id);
        item.itemType = ItemType::Equipment;
        item.rarity = Rarity::Rare;
        item.available = true;
        EquipmentItemConfig equipment;
        equipment.slot = EquipmentSlot::Head;
        equipment.gearLevel = 2;
        // Only variant 0 is open from the start; the ones that follow must be bought.
        equipment.defaultUnlockedVariants = 1;
        // The variant without a cost comes first, which shifts the prices by one: entry 0 of
        // variantGold becomes variant 1, entry 1 becomes variant 2.
        equipment.variants.emplace_back();
        for (const int gold : variantGold) {
            EquipmentItemVariantConfig& variant = equipment.variants.emplace_back();
            ProductCost cost;
            // With {100, 0} the first pass takes the gold branch and costs 100 gold, the second
            // takes the other branch and costs 25 of hcItem.
            cost.items = {gold > 0 ? ItemAmountConfig(content.standardItems.goldItem, gold)
                                   : ItemAmountConfig(content.standardItems.hcItem, 25)};
            variant.cost = cost;
        }
        item.equipment = equipment;
        return item;
    }

    // Goes through the main navigation as the client does, then runs half a second of frames so
    // that the opening is over before a test reads positions or presses anything.
    void Open() {
        menus->Menus().MainNavigationMenus()->ToHeroProfile();
        StepSeconds(0.5f);
    }
    // Looks at any depth below the root, so tests do not depend on the nodes in between. Where a
    // name occurs more than once, a narrower root chooses, as with "Details" inside one stat row.
    Node& Part(const Node& root, const std::string& name) const { return Required(root.FindDescendant(name)); }
    // Asks for the whole chain of parents, so a part also counts as hidden when something above it
    // is switched off.
    bool Shown(const std::string& name) const { return Part(menu->GetNode(), name).IsActiveInHierarchy(); }
    // Calls the click handler directly, without a pointer, so nothing lying over the button is
    // noticed; the check for being active stands in for part of that. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    void Tap(const Node& root, const std::string& name) const {
        Node& node = Part(root, name);
        ASSERT_TRUE(node.IsActiveInHierarchy()) << name;
        Required(node.GetComponent<engine::Button>()).onClick();
        Step();
    }
    EquipmentItemsMenu& Picker() const { return Required(MenuOf(menus->Menus().equipmentItemsMenu, false)); }
    EquipmentSaveWardrobeSlotPopup& SavePopup() const {
        return Required(MenuOf(menus->Menus().equipmentSaveWardrobeSlotPopup, false));
    }
    /// Opens the head slot's picker and picks the helmet.
    void PickHelm(const ItemConfig& helm) {
        // Leaves the picker open with the helmet merely tried on. The caller either applies the
        // choice or closes the picker, which brings the earlier look back.
        menu->OnEquipmentSlotPressed(progression.Content().GetItem(Worn(EquipmentSlot::Head)), EquipmentSlot::Head, {});
        // The cards in view are made once the strip has been laid out.
        StepSeconds(0.2f);
        // The helmet must have a card in the picker, because the entry found is used directly.
        Required(Picker().SmallElements().find(helm.id)->second).OnPressed();
        Step();
    }
    // Reads the player's record, not the look on show. Between a pick and a save the two differ,
    // and SelectedEquipment gives the other one.
    std::string Worn(EquipmentSlot slot) { return progression.Player().hero.equipmentMap.GetEquipmentInSlot(slot); }
    int Gold() { return progression.Player().items.GetAmountOf(progression.Content().standardItems.goldItem); }
    // Counts all entries of the type, so an expected 1 also rules out a command sent twice, and 0
    // shows that nothing was sent.
    int Sent(const std::string& type) {
        const auto types = progression.SentTypes();
        return static_cast<int>(std::ranges::count(types, type));
    }

    /// Outlives the content that points at it.
    Item namedAsset;
    // Members are destroyed in reverse order, so the menus declared below go before the
    // progression they were built on.
    TestProgression progression;
    UserProgression* made = nullptr;
    std::unique_ptr<TestMenus> menus;
    // Points into the menus above, so it has to be fetched again whenever a test rebuilds them.
    HeroProfileMenu* menu = nullptr;
    ItemConfig* plainHelm = nullptr;
    ItemConfig* colourHelm = nullptr;
    // Counts the calls of the callback handed to the save popup; it stays 0 when a save is
    // refused.
    int saved = 0;
};

// The helmet passes through two stages here: "Done" moves it into the menu's selected look, and
// only the popup's "SaveCost" writes it to the record and to outfit "0", for gold.
TEST_F(HeroProfileMenuTest, AChangedHelmetIsSavedForItsGoldOnceAndWorn) {
    const std::string oldHelm = Worn(EquipmentSlot::Head);
    Open();
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_FALSE(Shown("SaveButton")) << "the worn look is saved";

    menu->OnEquipmentSlotPressed(progression.Content().GetItem(oldHelm), EquipmentSlot::Head, {});
    StepSeconds(0.2f);
    ASSERT_TRUE(Picker().IsOpen());
    EXPECT_EQ(Required(Picker().itemsSmall->GetChild(0).GetComponent<EquipmentSelectionElementContainer>())
                  .GetElement()
                  ->GetId(),
              oldHelm)
        << "the piece worn comes first";
    EXPECT_TRUE(Picker().SmallElements().contains(plainHelm->id));

    Required(Picker().SmallElements().find(plainHelm->id)->second).OnPressed();
    Step();
    Tap(Picker().GetNode(), "Done");
    EXPECT_EQ(menu->SelectedEquipment().GetEquipmentInSlot(EquipmentSlot::Head), plainHelm->id);
    EXPECT_EQ(Worn(EquipmentSlot::Head), oldHelm) << "only the look shown changes before saving";
    EXPECT_TRUE(Shown("SaveButton"));

    // Read right before saving, so that the difference afterwards is the price of this save alone.
    const int goldBefore = Gold();
    Tap(menu->GetNode(), "SaveButton");
    ASSERT_TRUE(SavePopup().IsOpen());
    EXPECT_EQ(SavePopup().Destination(), "0");
    // The price is taken from the popup rather than fixed here. It must be above 0, or the
    // comparison of gold below would hold even if nothing had been paid.
    const int price = SavePopup().EquipCost().amount;
    EXPECT_GT(price, 0);
    Tap(SavePopup().GetNode(), "SaveCost");

    EXPECT_FALSE(SavePopup().IsOpen());
    EXPECT_EQ(Gold(), goldBefore - price);
    EXPECT_EQ(Sent("UPDATE_WARDROBE_SLOT"), 1);
    EXPECT_EQ(Worn(EquipmentSlot::Head), plainHelm->id);
    EXPECT_EQ(progression.Player().hero.GetWardrobeSlot("0").GetEquipmentInSlot(EquipmentSlot::Head), plainHelm->id);
    EXPECT_FALSE(Shown("SaveButton"));

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu->IsOpen()) << "a saved look leaves without asking";
    EXPECT_EQ(Gold(), goldBefore - price) << "paid once";
}

TEST_F(HeroProfileMenuTest, DiscardingAnUnsavedLookWearsTheStoredOutfit) {
    const std::string oldHelm = Worn(EquipmentSlot::Head);
    Open();
    PickHelm(*plainHelm);
    // Applying closes the matter for the picker only: the look is now the menu's choice, still
    // unsaved, which is the state the prompt is about.
    Picker().OnApplyPressed();
    Step();

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    MessagePopup& prompt = Required(menus->Menus().GetMessagePopup(false));
    ASSERT_TRUE(prompt.IsOpen()) << "an unsaved look asks first";
    EXPECT_TRUE(menu->IsOpen());
    // Cancelling this prompt means leaving without a save: the profile closes too, the record
    // keeps the old helmet and no command goes out.
    prompt.OnCancel();
    Step();

    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Worn(EquipmentSlot::Head), oldHelm);
    EXPECT_EQ(Sent("UPDATE_WARDROBE_SLOT"), 0);
}

TEST_F(HeroProfileMenuTest, ClosingThePickerWithoutSavingPutsTheLookBack) {
    const std::string oldHelm = Worn(EquipmentSlot::Head);
    Open();
    PickHelm(*plainHelm);
    // The back key reaches the picker first, as it lies on top. Since the pick was never applied,
    // it is undone and the profile stays open.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();

    EXPECT_FALSE(Picker().IsOpen());
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->SelectedEquipment().GetEquipmentInSlot(EquipmentSlot::Head), oldHelm);
}

TEST_F(HeroProfileMenuTest, AColourForGoldIsBoughtAtOnceAndOneForGemsAsksFirst) {
    // Items are named by a term of their own, which the colour's name and description translate too.
    Localization::DynamicTerms().AddTermFile(Localization::kEnglish, "test.txt",
                                             "items/colour_helm/name = Colour helm");
    // The asset's name and the display name both hold the key of the term added above, so a label
    // that skipped translation would show the key itself.
    namedAsset.name = "items/colour_helm/name";
    colourHelm->asset = &namedAsset;
    colourHelm->displayName = namedAsset.name;
    Open();
    PickHelm(*colourHelm);
    // Held by reference, so the presses further down use the palette's list as it stands at that
    // time.
    const std::vector<EquipmentEditItemColorElement*>& swatches = Picker().Palette().Elements();
    ASSERT_EQ(swatches.size(), 3U);
    EXPECT_TRUE(swatches[1]->IsLocked());

    const int goldBefore = Gold();
    swatches[1]->OnPressed();
    Step();
    ASSERT_TRUE(Picker().IsShowingColorUnlock());
    // Searches every label of the picker for leftovers of an untranslated term, either the "term:"
    // mark or the start of the key; npos means that the text has none.
    for (const Label* label : Picker().GetNode().GetComponentsInChildren<Label>()) {
        EXPECT_EQ(label->Text().find("term:"), std::string::npos) << "the colour's name reads " << label->Text();
        EXPECT_EQ(label->Text().find("items/"), std::string::npos) << "the colour's name reads " << label->Text();
    }
    EXPECT_TRUE(std::ranges::any_of(Picker().GetNode().GetComponentsInChildren<Label>(),
                                    [](const Label* label) { return label->Text() == "Colour helm, new colour"; }));
    EXPECT_TRUE(std::ranges::any_of(Picker().GetNode().GetComponentsInChildren<Label>(), [](const Label* label) {
        return label->Text() == "Wear Colour helm in this colour from now on, with every outfit.";
    }));
    // For gold a single press completes the purchase: the price leaves, the variant is unlocked,
    // the panel closes and the new colour is part of the selected look.
    Tap(Picker().GetNode(), "Buy");
    EXPECT_EQ(Gold(), goldBefore - kColourGold);
    EXPECT_TRUE(progression.Player().items.IsItemVisualVariantUnlocked(colourHelm, 1));
    EXPECT_FALSE(Picker().IsShowingColorUnlock());
    EXPECT_EQ(menu->SelectedEquipment().GetVariantIndexForSlot(EquipmentSlot::Head), 1);
    EXPECT_EQ(Sent("UNLOCK_EQUIPMENT_VARIANT"), 1);

    // 100 more than covers the price of 25, so it is the confirmation that holds the purchase back
    // and not a lack of gems.
    progression.Player().items.AddItem(progression.Content().standardItems.hcItem, 100);
    swatches[2]->OnPressed();
    Step();
    Tap(Picker().GetNode(), "Buy");
    MessagePopup& confirm = Required(menus->Menus().GetMessagePopup(false));
    ASSERT_TRUE(confirm.IsOpen()) << "gems are spent only after a confirmation";
    EXPECT_FALSE(progression.Player().items.IsItemVisualVariantUnlocked(colourHelm, 2));
    // Cancelling the confirmation does not close the colour panel beneath it, so that one is
    // cancelled separately. The look then falls back to variant 1, bought before, and not to
    // variant 0.
    confirm.OnCancel();
    Step();
    Tap(Picker().GetNode(), "CancelColour");
    EXPECT_FALSE(Picker().IsShowingColorUnlock());
    EXPECT_EQ(menu->SelectedEquipment().GetVariantIndexForSlot(EquipmentSlot::Head), 1)
        << "the colour before the locked one is worn again";
}

TEST_F(HeroProfileMenuTest, AnOutfitThatTheHeroRecordRefusesIsNeitherPaidNorReportedSaved) {
    // Added to the content only, never to the player's items, which makes it a valid piece that
    // the hero record will not accept.
    ItemConfig& strange = AddHelm("test_helm_not_owned", {});
    EquipmentMap look = progression.Player().hero.equipmentMap;
    look.SetEquipment(strange);
    // Opens the popup directly with the prepared look, without the picker, and passes a callback
    // that counts reported saves.
    MenuOf(menus->Menus().equipmentSaveWardrobeSlotPopup, true)
        ->Show(look, "0", [this](const std::string&) { ++saved; }, {});
    Step();
    const int goldBefore = Gold();
    // Announced before the press, because the error is logged while the save is being tried.
    TestLog::ExpectError("Trying to equip item test_helm_not_owned but player doesn't own the item.");
    SavePopup().OnSaveToCurrentSlotButton();
    Step();

    // Together these checks show that a refusal leaves everything as it was: no callback, the
    // popup still open, no gold taken, no command sent and the old helmet worn.
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(SavePopup().IsOpen());
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_EQ(Sent("UPDATE_WARDROBE_SLOT"), 0);
    EXPECT_NE(Worn(EquipmentSlot::Head), strange.id);
}

TEST_F(HeroProfileMenuTest, TheSlotsRebuildOnlyThePiecesThatChanged) {
    Open();
    EquipmentView& view = Required(Part(menu->GetNode(), "Stage").GetComponent<EquipmentView>());
    EquipmentMap look = progression.Player().hero.equipmentMap;
    // This call brings the view to a known look before the count is read, so icons made up to here
    // are not part of the figures below.
    view.PopulateEquipment(look, false);
    const int built = view.IconsBuilt();
    view.PopulateEquipment(look, false);
    EXPECT_EQ(view.IconsBuilt(), built);

    // Both counts start from the same base: the new helmet makes one icon, built + 1, and its
    // change from variant 1 to 0 makes one more, built + 2. The slots left alone add none.
    look.SetEquipment(*colourHelm, 1);
    view.PopulateEquipment(look, false);
    EXPECT_EQ(view.IconsBuilt(), built + 1);
    look.SetVariantInSlot(EquipmentSlot::Head, 0);
    view.PopulateEquipment(look, false);
    EXPECT_EQ(view.IconsBuilt(), built + 2) << "a colour alone counts as a change";
}

TEST_F(HeroProfileMenuTest, ASlotBesideTheHeroShowsItsGearLevelOnce) {
    // The starting helmet, which has a gear level of its own.
    const ItemConfig& worn = Required(progression.Content().GetItem(Worn(EquipmentSlot::Head)));
    // The piece must have a level of its own, otherwise a single badge under the slot would not
    // show that the piece's own badge is left out.
    ASSERT_GT(Required(worn.equipment).gearLevel, 0);
    Open();

    const std::vector<EquipmentCategoryLevelIcon*> badges =
        Part(menu->GetNode(), "Head").GetComponentsInChildren<EquipmentCategoryLevelIcon>();
    ASSERT_EQ(badges.size(), 1u) << "the worn piece brings no badge of its own beside the slot's";
    // The number expected is the slot's level from the player's items, not the gearLevel in the
    // helmet's config.
    EXPECT_EQ(Required(badges.front()->level.Get()).Text(),
              std::to_string(progression.Player().items.GetHeroGearLevelForSlot(EquipmentSlot::Head)));
}

TEST_F(HeroProfileMenuTest, OpeningTheProfileAgainKeepsWhatTheUnchangedLookShows) {
    Open();
    EquipmentView& view = Required(Part(menu->GetNode(), "Stage").GetComponent<EquipmentView>());
    // The count after the first opening is the base. The view outlives closing, so the same
    // reference serves for every opening that follows.
    const int built = view.IconsBuilt();
    menu->Close();
    // Gives the closing time to finish, so that the next Open is a real second opening.
    StepSeconds(0.6f);
    Open();
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(view.IconsBuilt(), built);

    // A piece changed while the profile was closed is the only icon made again.
    menu->Close();
    StepSeconds(0.6f);
    // Changes the record directly while the profile is closed, so the difference can only be
    // picked up when it opens again.
    progression.Player().hero.equipmentMap.SetEquipment(*colourHelm, 1);
    Open();
    EXPECT_EQ(view.IconsBuilt(), built + 1);
}

TEST_F(HeroProfileMenuTest, TheCheatButtonsStandOverTheStageAndLeaveTheSheetWhereItWas) {
    // Sets the cheat mode before the client's menus are built anew, then returns the screen places
    // of "Buttons" and "Cheats", in that order.
    const auto sheetAndCheats = [this](bool cheating) {
        progression.Test().settings.SetCheatMode(cheating);
        // Releases the old menus first. Assigning alone would build the new ones while the old
        // ones still existed.
        menus.reset();
        menus = std::make_unique<TestMenus>(*progression.progression, MenuRootServices{}, &progression.Test().settings);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        menu = menus->Menus().GetHeroProfileMenu();
        Open();
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        return std::pair{ScreenRectOf(Part(menu->GetNode(), "Buttons"), camera),
                         ScreenRectOf(Part(menu->GetNode(), "Cheats"), camera)};
    };
    // The place of the buttons without cheats is kept as the measure; the whole rectangle,
    // position and size, must come out equal with them.
    const Rect plain = sheetAndCheats(false).first;
    ASSERT_FALSE(Shown("Cheats"));

    const auto [sheet, cheats] = sheetAndCheats(true);
    ASSERT_TRUE(Shown("Cheats"));
    EXPECT_EQ(sheet, plain) << "the buttons keep their place above the bottom bar";
    const Rect stage =
        ScreenRectOf(Part(menu->GetNode(), "MoveModel"), Required(menus->Menus().menuCanvas.uiCamera.Get()));
    // The four checks hold the cheat buttons inside the stage on every side, so they cannot reach
    // the buttons below it.
    EXPECT_GE(cheats.Min().x, stage.Min().x);
    EXPECT_LE(cheats.Max().x, stage.Max().x);
    EXPECT_GE(cheats.Min().y, stage.Min().y);
    EXPECT_LE(cheats.Max().y, stage.Max().y);
}

// The profile stands in the shell, between its top bar and its bottom bar, at a phone's size and a tablet's: every
// button of it stands whole above the bottom bar, which would take a tap there, and within the screen.
TEST_F(HeroProfileMenuTest, EveryButtonStandsAboveTheShellsBottomBar) {
    // The spells' place won and a piece of each designed set owned, which bring the spells' and the wardrobe's buttons.
    const LocationConfig& spells = Required(progression.Content().standardLocations.heroSpellsUnlockLocation);
    LocationProgressionData& won = progression.Player().locations.GetOrCreateLocationProgress(spells.id);
    // The place is started and then completed, so that the record counts it as won and the spells'
    // button appears.
    won.Start(spells, TimeManager::CurrentClientTimeUtc(), false);
    won.SetCompleted(0);
    std::vector<const EquipmentSetConfig*> sets;
    for (const ItemConfig* piece : progression.Content().GetItemsOfType(ItemType::Equipment)) {
        const EquipmentSetConfig* set = piece->equipment ? piece->equipment->set : nullptr;
        // Takes the first piece met of each set and skips pieces without one, so every set is
        // represented by exactly one added piece.
        if (set != nullptr && std::ranges::find(sets, set) == sets.end()) {
            sets.push_back(set);
            progression.Player().items.AddItem(piece, 1);
        }
    }
    WorldMenu& shell = Required(menus->Menus().WorldMenu());
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // The screen's size is kept outside the fixture, so the values found here are put back at the
    // end for the tests that follow.
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        engine::Screen::SetSize(width, height);
        // The canvas follows the screen, so that the layout is made for the size under test.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
            {static_cast<float>(width), static_cast<float>(height)});
        shell.Show(nullptr);
        Open();
        ASSERT_TRUE(menu->IsOpen());
        const Rect bar = ScreenRectOf(Part(shell.GetNode(), "BottomBar"), camera);
        const Rect screen = ScreenRectOf(menus->SafeCanvas(), camera);
        // Counting guards the loop: without it the test would also pass if no active button were
        // found.
        int buttons = 0;
        for (const engine::Button* button : menu->GetNode().GetComponentsInChildren<engine::Button>()) {
            // A button that is switched off takes no taps, so its place does not matter.
            if (!button->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            ++buttons;
            // Both limits allow half a pixel for rounding.
            const Rect shown = ScreenRectOf(button->GetNode(), camera);
            // The screen's pixels count upwards from its foot.
            EXPECT_GE(shown.y, bar.Max().y - 0.5f) << button->GetNode().Name() << " is under the bottom bar";
            EXPECT_LE(shown.Max().y, screen.Max().y + 0.5f) << button->GetNode().Name() << " is above the screen";
        }
        EXPECT_TRUE(Shown("SpellsButton"));
        EXPECT_TRUE(Shown("WardrobeButton"));
        EXPECT_GE(buttons, 11) << "the eight slots, the spells, the wardrobe and close";
        // Closed after each size, so that the next pass opens the profile in the new layout.
        menu->Close();
        StepSeconds(0.6f);
    }
    engine::Screen::SetSize(screenWidth, screenHeight);
}

TEST_F(HeroProfileMenuTest, TheWardrobeSlidesTheSlotsOffTheScreenAlsoAfterTheScreenChangedSize) {
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // Opens the wardrobe, checks that both columns of slots are outside the screen, and closes it
    // again so that the next call starts with the slots back in place.
    const auto slotsBesideTheScreen = [&](const char* when) {
        SCOPED_TRACE(when);
        menu->OnWardrobeButton();
        StepSeconds(0.5f);
        EquipmentWardrobeMenu& wardrobe = Required(MenuOf(menus->Menus().equipmentWardrobeMenu, false));
        ASSERT_TRUE(wardrobe.IsOpen());
        // Measured on each call because the canvas changes size in between. The slots may overlap
        // the edge by 1, which allows for rounding.
        const Rect screen = ScreenRectOf(menu->GetNode(), camera);
        EXPECT_LE(ScreenRectOf(Part(menu->GetNode(), "LeftSlots"), camera).Max().x, screen.Min().x + 1);
        EXPECT_GE(ScreenRectOf(Part(menu->GetNode(), "RightSlots"), camera).Min().x, screen.Max().x - 1);
        wardrobe.Close();
        StepSeconds(0.5f);
    };
    Open();
    slotsBesideTheScreen("on a phone");

    // A tablet's screen: the slots stand further out, and slide out from there.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({720, 960});
    StepSeconds(0.2f);
    slotsBesideTheScreen("on a tablet");
}

TEST_F(HeroProfileMenuTest, TheWardrobeListsOwnedSetsFirstAndOwnOutfitsByTheirKeys) {
    UserProgressionData& player = progression.Player();
    // Entered out of order on purpose to show the sorting. Keys compare as text, so "10" comes
    // before "2", and with the fixture's "0" the list reads 0, 10, 2, 3.
    for (const std::string id : {"10", "2", "3"}) {
        player.hero.wardrobes.insert_or_assign(id, player.hero.equipmentMap);
    }
    Open();
    menu->OnWardrobeButton();
    Step();
    EquipmentWardrobeMenu& wardrobe = Required(MenuOf(menus->Menus().equipmentWardrobeMenu, false));
    ASSERT_TRUE(wardrobe.IsOpen());
    ASSERT_FALSE(wardrobe.Elements().empty());
    EXPECT_TRUE(wardrobe.IsOwnedSet(wardrobe.Elements().begin()->first)) << "owned sets first";

    // Tab 1 holds the player's own outfits; the wardrobe opens on the sets.
    wardrobe.OnTabButtonPressed(1);
    std::vector<std::string> ids;
    for (const auto& [id, card] : wardrobe.Elements()) {
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "10", "2", "3"}));
    EXPECT_EQ(wardrobe.PageCount(), 2);

    // Pressing a card changes the profile's selection at once, before anything is confirmed, which
    // is why cancelling has something to undo.
    wardrobe.OnCardPressed("2");
    EXPECT_EQ(menu->SelectedWardrobeSlotId(), "2");
    wardrobe.OnCancelPressed();
    Step();
    EXPECT_EQ(menu->SelectedWardrobeSlotId(), "0") << "cancelling puts the outfit before back";
}

// The gear's sounds play the pieces of the look shown: an outfit picked in the wardrobe, and the one put back when
// the wardrobe is left without it.
TEST_F(HeroProfileMenuTest, TheGearsSoundsFollowTheOutfitPickedInTheWardrobe) {
    // The setup names its mixer by path, so both files are registered before the setup is loaded.
    engine::Assets::AddFile("sound/mixer.json", R"({"$type": "AudioMixer", "groups": {"Master": {}},
        "snapshots": {"Default": {}}})");
    engine::Assets::AddFile("sound/setup.json", R"({"$type": "SoundSetup", "mixer": "sound/mixer.json"})");
    const SoundSetup& setup = Required(engine::Assets::Load<SoundSetup>("sound/setup.json"));
    SoundPlayer& sound = Node::Create("Sounds").AddComponent<SoundPlayer>();
    sound.Init(&progression.Test().settings, setup.mixer, &setup);
    // The sound services are handed over when the menus are built, so the fixture's menus are
    // replaced by new ones on the same progression.
    menus.reset();
    menus = std::make_unique<TestMenus>(*made, MenuRootServices{.soundPlayer = &sound, .soundSetup = &setup},
                                        &progression.Test().settings);
    menu = menus->Menus().GetHeroProfileMenu();
    UserProgressionData& player = progression.Player();
    EquipmentMap helmed = player.hero.equipmentMap;
    // Outfit "1" differs from the worn one in the head slot alone, so that slot tells which of the
    // two the sounds follow.
    helmed.SetEquipmentInSlot(EquipmentSlot::Head, plainHelm->id);
    player.hero.wardrobes.insert_or_assign("1", helmed);
    const std::string outfitHead = Worn(EquipmentSlot::Head);
    // Asks the sound manager afresh on every call, so the same helper serves before the pick,
    // after it and after cancelling.
    const auto soundsHead = [&sound] {
        return sound.Manager().CurrentHeroGear().GetEquipmentInSlot(EquipmentSlot::Head);
    };
    Open();
    ASSERT_EQ(soundsHead(), outfitHead);

    menu->OnWardrobeButton();
    Step();
    EquipmentWardrobeMenu& wardrobe = Required(MenuOf(menus->Menus().equipmentWardrobeMenu, false));
    ASSERT_TRUE(wardrobe.IsOpen());
    wardrobe.OnTabButtonPressed(1);
    wardrobe.OnCardPressed("1");
    Step();
    EXPECT_EQ(soundsHead(), plainHelm->id);

    wardrobe.OnCancelPressed();
    Step();
    EXPECT_EQ(menu->SelectedWardrobeSlotId(), "0");
    EXPECT_EQ(soundsHead(), outfitHead);
}

TEST_F(HeroProfileMenuTest, ATappedStatShowsItsBreakdownUntilTheBackKeyAndGoesWithTheProfile) {
    Open();
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // Clicks at the button's place on the screen instead of calling its handler, so this also
    // covers the way from pointer input to the button.
    const auto openDetails = [&](const std::string& row) -> StatDetailsTooltip& {
        TestInput::Click(ScreenRectOf(Part(Part(menu->GetNode(), row), "Details"), camera).Center());
        StepSeconds(0.2f);
        return Required(menus->Menus().GetStatDetailsTooltip(false));
    };

    StatDetailsTooltip& tooltip = openDetails("HpStat");
    ASSERT_TRUE(tooltip.IsOpen());
    EXPECT_EQ(tooltip.header->Text(), "Health");
    // The hero's level gives the stat without its gear, and comes first.
    const int withoutGear =
        progression.Player().hero.GetHeroStatsWithoutEquipment().stats.GetStatValue(HeroStatsData::HeroStat::Hp);
    ASSERT_GE(tooltip.rowsRoot->ChildCount(), 1);
    EXPECT_EQ(Required(tooltip.rowsRoot->GetChild(0).GetComponent<StatListElement>()).valueText->Text(),
              std::to_string(withoutGear));

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(tooltip.IsOpen());
    EXPECT_TRUE(menu->IsOpen()) << "the back key closes the tooltip before the profile";

    // The same tooltip is used for the second stat, so the reference from the first call is still
    // the one to check.
    openDetails("SpellStat");
    ASSERT_TRUE(tooltip.IsOpen());
    menu->Close();
    StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(tooltip.IsOpen()) << "the breakdown goes with its screen";
}

// A lesson that stands over the profile points at its buttons: they stay in view under it.
TEST_F(HeroProfileMenuTest, ALessonOverTheProfileLeavesItsButtonsInView) {
    Open();
    ASSERT_TRUE(Shown("Lower"));
    // The container gets only a raw pointer to the lesson. Declared first, the lesson is destroyed
    // after the container.
    const std::unique_ptr<MetaTutorial> lesson =
        OneStepLesson("hero_profile_lesson", "tutorial/first_battle/attack_charges");
    BasicPopupContainer container(lesson.get(), menus->Menus(), menus->Menus().menuSetup, nullptr,
                                  "hero_profile_lesson");
    container.Show({});
    StepSeconds(1);
    ASSERT_TRUE(container.IsOpen());
    EXPECT_TRUE(Shown("Lower"));
    EXPECT_TRUE(Shown("Buttons"));
    // Taken down while the lesson and the menus it was given still exist.
    container.Destroy();
    Step();
}

}  // namespace
}  // namespace grix
