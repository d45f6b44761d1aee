/*
 * Drives the unit profile in a running menu stack over the sample content and checks what it
 * shows, spends and sends. A test shapes the player's record first, with units, stones and gold,
 * then opens the profile, taps its controls and lets frames run, because models, guides and
 * celebrations need time. The later fixtures build on the first one and share its progression,
 * menus and profile, adding the post-game's guides, a hero's level-up, the ability card or the
 * stat breakdowns. Results are read from the player's record, the sent events and the nodes on
 * screen, so screen and rules are tested together.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Control.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProfileMenuRankUpSection.h"
#include "features/units/screens/UnitProgressBar.h"
#include "messages/state/PlayerStateDto.h"
#include "presentation/effects/UnitCardBackgroundConfig.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/LessonPointers.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/QuitPopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client's unit profile over the sample game, opened as the collection opens it.
class UnitProfileMenuTest : public testing::Test {
protected:
    UnitProfileMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // The content is loaded and bound to its looks before progression.Make() builds the
        // player's progression, on which the menu stack is then made. The later fixtures change
        // the record through the same progression object, so the menus see what they change.
        SampleContent::Load(progression.Content());
        // The backdrop of the presentations hides the toasts, whose view a bare menu stack leaves inactive.
        TestLog::AllowErrors("NotificationView cannot start a routine");
        BindToSampleLooks(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        // The item card points at the slot that opened it, within the screen's rectangle.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        menu = menus->Menus().GetUnitProfileMenu();
    }

    const UnitTypeConfig* Unit(std::string_view id) { return progression.Content().GetUnit(id); }
    void Own(const UnitTypeConfig* unit) { progression.Player().units.AddUnit(unit, false, false); }
    // A negative amount takes items away. The tests use this to reach an exact count: giving minus
    // the owned amount leaves 0, and giving the wanted count minus the owned one lands on the
    // wanted count.
    void Give(const ItemConfig* item, int amount) { progression.Player().items.AddItem(item, amount); }

    /// The stones of a unit not owned yet, presented alone with their summon as the loot opening presents them, and
    /// summoned by a tap: the loot opening hands the screen over two seconds later, its own menu hidden.
    void SummonedFromAReward(const std::string& unitId) {
        const UnitTypeConfig* unit = Unit(unitId);
        // Exactly the price of the summon, so the unit can be summoned and no stones are left over
        // for a gem slot.
        Give(unit->gem, unit->gem->gem->numGemsToUnlockUnit);
        menu->ShowUnitOnly(unit, nullptr);
        Step();
        menu->ShowSummonButton();
        Tap("Summon");
        // Two seconds end well before the summoning does, so after this helper the tests find it
        // still playing, with the screen already handed over to the player.
        StepSeconds(2);
        menu->ShowUI();
        menu->HideMenu();
    }
    int Owned(const ItemConfig* item) { return progression.Player().items.GetAmountOf(item); }
    const ItemConfig* Gold() { return progression.Content().standardItems.goldItem; }
    // The sent types pile up over a whole test, so a count that is still 1 after further taps
    // proves that nothing was sent twice.
    int Count(std::string_view type) {
        const auto types = progression.SentTypes();
        return static_cast<int>(std::ranges::count(types, type));
    }

    // Inactive parts are found too, which is what lets Shown answer false for them. A name that is
    // not in the profile at all fails in Required, so a misspelt name cannot pass as a hidden
    // part.
    Node& Part(const std::string& name) const { return Required(menu->GetNode().FindDescendant(name)); }
    bool Shown(const std::string& name) const { return Part(name).IsActiveInHierarchy(); }
    // Calls the button's handler directly, so nothing that lies over the button can stop the tap,
    // and whether the button accepts input is not asked. Where that matters, the tests send a real
    // click to the screen instead. A missing button ends the test, but an inactive one just
    // returns from here, with the failure recorded.
    void Tap(const std::string& name) const {
        engine::Button& button = Required(Part(name).GetComponent<engine::Button>());
        ASSERT_TRUE(Part(name).IsActiveInHierarchy()) << name;
        button.onClick();
        Step();
    }

    /// Makes the registry again as a developer build whose cheats are on.
    void UseCheatingDeveloperBuild() {
        // Both halves are needed: the developer build and the cheat mode. They are set before the
        // menus are made again, so the new menus find them in place from the start.
        progression.services.buildSettings.buildType = BuildType::Dev;
        progression.Test().settings.SetCheatMode(true);
        // The old stack is gone before the new one is built, and with it the old profile, its
        // cards and its nodes. A reference taken before this call must not be used after it; menu
        // itself is fetched again below. The player's record lives in the progression and is kept,
        // so units owned before stay owned.
        menus.reset();
        menus = std::make_unique<TestMenus>(*progression.progression,
                                            MenuRootServices{.buildSettings = &progression.services.buildSettings},
                                            &progression.Test().settings);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        menu = menus->Menus().GetUnitProfileMenu();
    }

    /// Owns the unit at its top rank with every gem slot filled but the last, with the stones of that fill and
    /// `extraStones` more, and gold for it; answers the number of slots.
    int OwnAtTopRankWithOneSlotLeft(const UnitTypeConfig* unit, int extraStones) {
        Own(unit);
        // The record exists once the unit is owned, so Own has to come first.
        UnitProgress& progress = *progression.Player().units.GetUnitProgress(unit);
        progress.ChangeRank(unit->GetMaxRank());
        const int slots = unit->upgradeTable->GetNumSlots(unit->GetMaxRank());
        // Stops one short of the last slot: with 4 slots it fills 0, 1 and 2 and the method
        // answers 4, so the callers tap the gem numbered slots - 1, which is 3.
        for (int slot = 0; slot + 1 < slots; ++slot) {
            progress.filledRuneSlots.push_back(slot);
        }
        // The price is asked after the rank and the filled slots are set, so it is the price of
        // this very fill. The extra stones come on top and are what is left once the last slot has
        // taken its own.
        Give(unit->gem, progression.Player().units.GetShardsNeededForUpgrade(unit, unit->gem) + extraStones);
        Give(Gold(), 100000);
        return slots;
    }

    void Open(const UnitTypeConfig* unit, const UnitProfileMenu::UnitList& list = {}) {
        // The close callback counts into closes, which lets a test tell a profile that closed once
        // from one that closed twice or was never closed.
        menu->Show(unit, &list, [this] { ++closes; }, false, nullptr);
        StepSeconds(1);
    }

    // The members are destroyed in reverse order, so the menus go before the progression that they
    // were built on.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    UnitProfileMenu* menu = nullptr;
    int closes = 0;
};

TEST_F(UnitProfileMenuTest, PagesThroughTheCallersListAndWraps) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    const UnitTypeConfig* landwight = Unit("unit_landwight");
    const UnitTypeConfig* beaver = Unit("unit_beaver_warrior");
    Own(bear);
    Own(landwight);

    // A list of one unit leaves nothing to page to, so both buttons stay away.
    Open(bear, {bear});
    EXPECT_FALSE(Shown("Next"));
    EXPECT_FALSE(Shown("Previous"));

    // The landwight stands at index 1 of three. Next goes to 2, the next one wraps round to 0, and
    // Previous from 0 wraps back to 2.
    Open(landwight, {bear, landwight, beaver});
    EXPECT_EQ(menu->GetNavigationIndex(), 1);
    Tap("Next");
    EXPECT_EQ(menu->GetUnit(), beaver);
    Tap("Next");
    EXPECT_EQ(menu->GetUnit(), bear);
    Tap("Previous");
    EXPECT_EQ(menu->GetUnit(), beaver);
    // To be read as an implication: if the beaver can be summoned, the Summon button must show.
    // Without enough stones the second half is true and the button is not asked for.
    EXPECT_TRUE(Shown("Summon") || !progression.Player().units.CanSummonUnit(beaver));
}

TEST_F(UnitProfileMenuTest, TheUnitStandsOnThePlateOfItsRankAndASummonLightsIt) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Open(bear);
    auto plates = Part("BasePlateLocator").GetComponentsInChildren<UnitCardBasePlate>();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0]->ShownRank(), bear->startRank);
    // A unit that is not owned stands on a black plate, though the plate already has the shape of
    // its start rank.
    EXPECT_EQ(plates[0]->rankBaseRenderer->propertyBlock.GetColor(UnitCardBasePlate::kColor), Color(0, 0, 0, 1));

    Own(bear);
    // Changing the record is not enough for a profile that is already open: the change has to be
    // announced to the listeners, and one frame lets the profile follow.
    progression.Player().units.TriggerUnitChanged(bear);
    Step();
    // The plates are looked up again because the refresh may have replaced the one found before.
    // The count of 1 shows that no old plate is left under the new one.
    plates = Part("BasePlateLocator").GetComponentsInChildren<UnitCardBasePlate>();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_NE(plates[0]->rankBaseRenderer->propertyBlock.GetColor(UnitCardBasePlate::kColor), Color(0, 0, 0, 1));
}

// The backdrop stands in a scene of its own, which can go first, as every scene goes when the game ends.
// The sheet rises over the top bar's row where the toasts stand: a quest's toast waits while it is up, rather than
// stand over the creature's name, and comes once it has gone, whichever way it was shown.
TEST_F(UnitProfileMenuTest, ToastsWaitWhileTheProfileIsUpAndComeOnceItHasGone) {
    NotificationView& toasts = *menus->Menus().NotificationView();
    toasts.GetNode().SetActive(true);
    for (const bool unitOnly : {false, true}) {
        SCOPED_TRACE(unitOnly ? "a reward's creature alone" : "the whole profile");
        if (unitOnly) {
            menu->ShowUnitOnly(Unit("unit_bear"), nullptr);
            StepSeconds(1);
        } else {
            Open(Unit("unit_bear"));
        }
        ASSERT_TRUE(menu->IsOpen());
        // The toasts are held back under the profile's own name, so the check asks for that one
        // reason and not whether something else hides them as well.
        EXPECT_TRUE(toasts.IsHiddenFor("UnitProfileMenu"));

        menu->Close();
        // The hold has to last until the profile has gone and must not outlive it, so the closing
        // gets time to finish before both are checked.
        StepSeconds(2);
        ASSERT_FALSE(menu->IsOpen());
        EXPECT_FALSE(toasts.IsHiddenFor("UnitProfileMenu"));
    }
}

TEST_F(UnitProfileMenuTest, ClosingAfterItsBackdropsSceneIsGoneTouchesNothingOfIt) {
    Open(Unit("unit_bear"));
    Ref<UnitCardBackgroundConfig> backdrop = engine::Scene::FindComponent<UnitCardBackgroundConfig>(true);
    ASSERT_NE(backdrop.Get(), nullptr) << "the profile loads its backdrop";

    // Destroys the whole backdrop scene at once, without waiting for the end of the frame, so the
    // Close that follows finds it already gone. Whatever the profile wants to restore on the
    // backdrop while closing must be skipped.
    backdrop->GetNode().Root().DestroyNow();
    menu->Close();
    Step();

    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(UnitProfileMenuTest, ThePlateOfEveryRarityShowsEachRankUpToTheTop) {
    for (const char* id : {"unit_bear", "unit_raven", "unit_gast", "unit_greenman"}) {
        const UnitTypeConfig* unit = Unit(id);
        ASSERT_NE(unit, nullptr) << id;
        Own(unit);
        // The rank is written to the record before the profile opens, so the plate is built for
        // the top rank straight away and not changed to it afterwards.
        progression.Player().units.GetUnitProgress(unit)->ChangeRank(unit->GetMaxRank());
        Open(unit);

        const auto plates = Part("BasePlateLocator").GetComponentsInChildren<UnitCardBasePlate>();
        ASSERT_EQ(plates.size(), 1u) << id;
        EXPECT_EQ(plates[0]->ShownRank(), unit->GetMaxRank()) << id << " of rarity " << EnumName(unit->rarity);
        menu->Close();
        // The second lets the profile finish closing, so that the next unit opens it afresh and
        // does not page from this one.
        StepSeconds(1);
    }
}

TEST_F(UnitProfileMenuTest, PagingFasterThanTheModelsLoadShowsOnlyTheLastUnit) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    const UnitTypeConfig* landwight = Unit("unit_landwight");
    Own(bear);
    Own(landwight);
    // Three showings with no frame between them, so the loads of bear, landwight and bear overlap.
    // The last wanted unit is also the first: a landwight that arrives late would show up as a
    // second child or as the wrong name.
    menu->Show(bear, nullptr, {}, false, nullptr);
    const UnitProfileMenu::UnitList list{bear, landwight};
    menu->Show(landwight, &list, {}, false, nullptr);
    menu->Show(bear, &list, {}, false, nullptr);
    // The bundle loads that the composition root drives.
    for (int frame = 0; frame < 60 && menu->GetUnitView()->IsLoading(); ++frame) {
        GrixAssets::Update();
        Step();
    }
    Step();

    Node& root = Required(menu->GetUnitView()->unitModelRoot.Get());
    // One child means that the models of the overtaken showings were dropped and not merely
    // covered by the last one.
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.GetChild(0).Name(), "bear");
    EXPECT_EQ(menu->GetUnit(), bear);
}

TEST_F(UnitProfileMenuTest, FillingAGemSlotSpendsStonesAndGoldAndSendsOneEvent) {
    // The gems of the game's catalogue, whose models the slots hold.
    progression.services.universe.unitGems =
        Required(engine::Assets::Load<Universe>("content/catalogue/universe.json")).unitGems;
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    const int needed = progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem);
    Give(bear->gem, needed);
    Give(Gold(), 100000);
    Open(bear);
    ASSERT_FALSE(menu->GetRuneSlots().empty());
    // Both counts are taken after the profile is open and before the tap, so the differences below
    // belong to the fill alone.
    const int goldBefore = Owned(Gold());
    const int shardsBefore = Owned(bear->gem);
    // Every slot holds its gem's model in its holder, hidden while the slot is empty.
    for (const auto& slot : menu->GetRuneSlots()) {
        ASSERT_NE(slot.rune.Get(), nullptr) << slot.runeSlot;
        EXPECT_EQ(slot.rune->Parent(), Part("Gem" + std::to_string(slot.runeSlot)).FindDescendant("Filled"));
        EXPECT_FALSE(slot.rune->IsActive());
    }

    Tap("Gem0");
    // With false the lookup can answer null, so Required also checks that the tap on the slot
    // really brought up a card.
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    ASSERT_TRUE(card.IsOpen());
    Step();
    Node& apply = Required(card.GetNode().FindDescendant("Apply"));
    Required(apply.GetComponent<engine::Button>()).onClick();
    StepSeconds(3);

    // The stones are compared with the exact price from the rank's cost table. The gold is merely
    // required to have gone down.
    const int shardPrice = progression.Player().units.GetUnitCostRewardAtRank(bear, 0).slotInShardCost;
    EXPECT_EQ(Owned(bear->gem), shardsBefore - shardPrice);
    EXPECT_LT(Owned(Gold()), goldBefore);
    EXPECT_EQ(Count("SET_RUNE"), 1);
    EXPECT_TRUE(menu->GetRuneSlots()[0].filled);
    EXPECT_TRUE(menu->GetRuneSlots()[0].rune->IsActiveInHierarchy()) << "the filled slot shows its gem";
    // The second slot was left alone, and its gem must stay hidden: a refresh that lit every
    // holder would fail here.
    EXPECT_FALSE(menu->GetRuneSlots()[1].rune->IsActiveInHierarchy());
}

TEST_F(UnitProfileMenuTest, ASeasonalBoostShowsItsTimeLeftAndGoesWhenItEnds) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    const DateTime now(2030, 5, 1, 12, 0, 0);
    auto season = std::make_shared<LiveEventProgressionData>();
    season->liveEventId = "boost";
    season->liveEventConfigId = "boost-config";
    // The boost began a day ago and ends at 15:00. Once Open has let its second pass, a little
    // less than three hours are left, which is why the text is expected to read 2h and not 3h.
    season->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(1), now + TimeSpan::FromHours(3)};
    // A boost without filters: every unit's.
    auto meta = std::make_shared<MetaEvent>();
    meta->unitModifiers = {UnitModifierConfig{}};
    season->metaEvent = meta;
    season->metaEvent2.emplace();
    progression.Player().liveEvents.liveEvents.push_back(season);

    Open(bear);
    EXPECT_TRUE(Shown("Boosted"));
    const std::string shown = Required(Part("BoostedTime").GetComponent<engine::Label>()).Text();
    EXPECT_NE(shown.find("2h"), std::string::npos) << shown;

    // Moves the clock to 16:00, an hour past the end. The profile is not opened again, so its own
    // refresh has to notice that the boost is over.
    engine::DeviceClock::Set(now + TimeSpan::FromHours(4));
    StepSeconds(1);
    EXPECT_FALSE(Shown("Boosted")) << "the boost ended while the profile was open";
}

/// The road that the post-game's prompt opens: the profile waits for a stone in a slot, with the game's own guide.
class PromptedUpgradeTest : public UnitProfileMenuTest {
protected:
    PromptedUpgradeTest() {
        // Replaces the lessons after the base fixture has built the menus, so the profile has to
        // read them when it opens and not when it is made.
        progression.services.universe.metaTutorials2 =
            LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
        // The bear and the gold are in place but no stones: each test gives the number that
        // decides whether a guide comes up and which one.
        Own(bear);
        Give(Gold(), 100000);
    }

    void Prompted() {
        // The flag has to be set before the profile opens. The profile clears it by itself when no
        // stone can go in or the player is let go, so each prompted visit sets it anew.
        menu->waitForUpgrade = true;
        Open(bear);
    }

    // Sends a real click to the middle of the node on screen, so whatever lies on top there takes
    // it. This is what proves that a guide lets the tap on its highlighted part through, which a
    // direct call of the button's handler could not show. The half second after it lets a card or
    // popup come up.
    void Click(const Node& node) {
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        TestInput::Click(ScreenRectOf(node, camera).Center());
        StepSeconds(0.5f);
    }

    /// The name of the guide's step on screen; empty without one.
    std::string GuideShown() const {
        const BasicPopupContainer* popup = menu->GetTutorialPopup();
        // A popup that exists but is closed counts as no guide, even if it still holds a step.
        const MetaTutorial::Modal* modal = popup != nullptr && popup->IsOpen() ? popup->GetCurrentModal() : nullptr;
        return modal != nullptr ? modal->name : std::string();
    }

    // Set after the base fixture has loaded the content and before this fixture's constructor body
    // runs, which already uses it.
    const UnitTypeConfig* bear = Unit("unit_bear");
};

TEST_F(PromptedUpgradeTest, TheGuidedSlotTakesTheTapAndTheStoneThenBackShows) {
    // Stones for exactly one slot: enough for the guide to have something to ask for and to be
    // finished with a single fill.
    Give(bear->gem, progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem));
    Prompted();
    ASSERT_NE(menu->GetTutorialPopup(), nullptr);
    EXPECT_TRUE(menu->GetTutorialPopup()->IsOpen());
    EXPECT_TRUE(menu->IsShowingForcedActionTutorial());
    // While the guide insists on its step, the way out is hidden. It comes back once the stone is
    // in the slot, as the end of this test checks.
    EXPECT_FALSE(Shown("Back"));

    Click(Part("Gem0"));
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    ASSERT_TRUE(card.IsOpen());
    Click(Required(card.GetNode().FindDescendant("Apply")));
    StepSeconds(4);

    EXPECT_TRUE(menu->GetRuneSlots()[0].filled);
    EXPECT_EQ(Count("SET_RUNE"), 1);
    EXPECT_TRUE(Shown("Back"));
    EXPECT_FALSE(menu->IsShowingForcedActionTutorial());
}

TEST_F(PromptedUpgradeTest, WithASlotFilledTheGuideTakesThePlayerToTheNextEmptyOne) {
    // The second prompt after a win: the first slot took its stone after the first.
    progression.Player().units.GetUnitProgress(bear)->filledRuneSlots.push_back(0);
    Give(bear->gem, progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem));
    Prompted();
    ASSERT_TRUE(menu->IsShowingForcedActionTutorial());
    StepSeconds(1.5f);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const TutorialPopup& guide = Required(Required(menu->GetTutorialPopup()).GetTutorialPopup());
    ASSERT_EQ(guide.ArrowPopups().size(), 1U);
    const engine::Rect arrow = ScreenRectOf(guide.ArrowPopups().front()->GetNode(), camera);
    const engine::Rect filled = ScreenRectOf(Part("Gem0"), camera);
    const engine::Rect empty = ScreenRectOf(Part("Gem1"), camera);
    // The arrow is compared in screen space: it must not touch the filled gem's rectangle, and its
    // middle must fall between the left and right edges of the empty one. Its height is left open,
    // as the arrow points from above or below.
    EXPECT_FALSE(arrow.Overlaps(filled)) << "the arrow stands clear of the filled place";
    EXPECT_GT(arrow.Center().x, empty.x) << "the arrow points at the empty place";
    EXPECT_LT(arrow.Center().x, empty.Max().x);

    Click(Part("Gem1"));
    ItemCard* card = menus->Menus().GetItemCardPopupSimple(false);
    ASSERT_TRUE(card != nullptr && card->IsOpen()) << "the tap on the empty slot went through the guide";
    Click(Required(card->GetNode().FindDescendant("Apply")));
    StepSeconds(4);

    EXPECT_TRUE(menu->GetRuneSlots()[1].filled);
    EXPECT_EQ(Count("SET_RUNE"), 1);
    EXPECT_TRUE(Shown("Back"));
}

TEST_F(PromptedUpgradeTest, TheBackKeyAsksWhetherToLeaveUnlessAScreenOverTheProfileTookIt) {
    Give(bear->gem, progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem));
    Prompted();
    ASSERT_TRUE(menu->IsShowingForcedActionTutorial());
    // Asked anew each time, because the quit popup may not have been made at all yet; a popup that
    // does not exist counts as not shown.
    const auto quitShown = [&] {
        const QuitPopup* quit = menus->Menus().GetQuitPopup(false);
        return quit != nullptr && quit->IsOpen();
    };

    Click(Part("Gem0"));
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    ASSERT_TRUE(card.IsOpen());
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    // The first key press belongs to the topmost screen, the stone's card. With the card gone, the
    // same key reaches the profile, which under the guide asks about leaving instead of closing.
    EXPECT_FALSE(card.IsOpen());
    EXPECT_FALSE(quitShown()) << "the key closed the stone's card and nothing else";

    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_TRUE(quitShown());
    EXPECT_TRUE(menu->IsOpen()) << "the profile stays under the question";
}

TEST_F(PromptedUpgradeTest, AStoneThatCannotGoInLeavesTheProfileFree) {
    const int needed = progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem);
    struct Case {
        const char* name;
        int stones;
        bool slotsTaken;
    };
    // The order of the cases matters: filling all slots stays in the bear's record, so that case
    // has to come last. The first lacks a single stone, the second has the stones but no place for
    // them.
    for (const Case& test : {Case{"too few stones", needed - 1, false}, Case{"every slot taken", needed, true}}) {
        // Takes away what the case before left, so that each case holds exactly its own number of
        // stones.
        progression.Player().items.TryConsumeItem(bear->gem, Owned(bear->gem));
        Give(bear->gem, test.stones);
        if (test.slotsTaken) {
            progression.progression->unitProgression->Cheat_FillAllSlots(bear);
        }
        Prompted();
        // Set by Prompted and never cleared by the test: the profile itself has to give up the
        // wait when the step cannot be done, or the player would be held with nothing to do.
        EXPECT_FALSE(menu->waitForUpgrade) << test.name;
        EXPECT_FALSE(menu->InTutorialWait()) << test.name;
        EXPECT_EQ(menu->GetTutorialPopup(), nullptr) << test.name;
        EXPECT_TRUE(Shown("Back")) << test.name;
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PromptedUpgradeTest, AFilledSlotOpensItsCardOnlyWhileNoGuideIsShown) {
    progression.Player().units.GetUnitProgress(bear)->filledRuneSlots.push_back(0);
    const auto cardShown = [&] {
        const ItemCard* card = menus->Menus().GetItemCardPopupSimple(false);
        return card != nullptr && card->IsOpen();
    };

    // The guide to the rank-up waits for the rest of the slots.
    menu->waitForRankUp = true;
    Open(bear);
    ASSERT_NE(menu->GetTutorialPopup(), nullptr);
    ASSERT_TRUE(menu->GetRuneSlots()[0].filled);
    // A tap that reaches the slot past the guide, as one through its highlight does.
    Required(Part("Gem0").GetComponent<engine::Button>()).onClick();
    StepSeconds(0.5f);
    EXPECT_FALSE(cardShown()) << "the tap on the filled slot is ignored under the guide";

    menu->Close();
    StepSeconds(1);
    // Taken back by hand, so that the second visit is a plain one without a guide and the same tap
    // can be shown to open the card.
    menu->waitForRankUp = false;
    Open(bear);
    ASSERT_EQ(menu->GetTutorialPopup(), nullptr);
    Click(Part("Gem0"));
    EXPECT_TRUE(cardShown());
}

TEST_F(PromptedUpgradeTest, ThePromptedRankUpIsReachedByTapsThroughItsGuidesAndThenBackShows) {
    const int slots = bear->upgradeTable->GetNumSlots(0);
    // Stones for all slots of the first rank: with 3 slots at 5 stones each this would give 15.
    // That way the guide never has to send the player to collect more on the way to the rank-up.
    Give(bear->gem, slots * progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem));
    menu->waitForRankUp = true;
    Open(bear);
    EXPECT_FALSE(Shown("Back"));
    ASSERT_NE(menu->GetTutorialPopup(), nullptr);
    EXPECT_NE(GuideShown(), "unit_profile_upgrade_2") << "the stones are held: no call to collect more";
    for (int slot = 0; slot < slots; ++slot) {
        // The guide points at the next empty place and lets the tap on it through.
        EXPECT_TRUE(menu->IsShowingForcedActionTutorial()) << slot;
        Click(Part("Gem" + std::to_string(slot)));
        ItemCard* card = menus->Menus().GetItemCardPopupSimple(false);
        ASSERT_TRUE(card != nullptr && card->IsOpen()) << slot;
        Click(Required(card->GetNode().FindDescendant("Apply")));
        // Filling a slot plays its own sequence, and the guide moves on to the next place after
        // it. Without the wait, the next click could land before the guide lets it through.
        StepSeconds(4);
    }
    EXPECT_FALSE(Shown("Back")) << "the guide waits for the rank-up";
    EXPECT_EQ(GuideShown(), "unit_profile_rank_up");
    // The guide points at Rank up and lets its tap through, with no OK to press first.
    Click(Part("RankUpButton"));
    StepSeconds(4);
    // The celebration holds the screen until its announcement is tapped away.
    EXPECT_FALSE(Shown("Back"));
    ShowUpgradeMenu* announcement = menus->Menus().GetShowUpgradeMenu(false);
    ASSERT_TRUE(announcement != nullptr && announcement->IsOpen());
    announcement->OnTapToContinue();
    // The rest of the celebration plays after the announcement is gone, and Back returns at its
    // end.
    StepSeconds(10);

    EXPECT_GT(progression.Player().units.GetUnitRank(bear), bear->startRank);
    EXPECT_FALSE(menu->InTutorialWait());
    EXPECT_TRUE(Shown("Back"));
}

// A creature past the first of the rank-up's spell lessons wakes its spell with its first rank-up, at level 0: the
// lesson that lights Spell then speaks of a spell woken, not of one made stronger.
TEST_F(PromptedUpgradeTest, TheSecondCreaturesFirstRankUpSpeaksOfTheSpellItWoke) {
    const UnitTypeConfig* beaver = Unit("unit_beaver_warrior");
    // The bear comes first in the list and the beaver second, which makes the beaver the creature
    // past the first that the lesson's wording depends on.
    progression.services.universe.rankUpTutorialUnits = {bear->GetUnitAsset(), beaver->GetUnitAsset()};
    Own(beaver);
    // Skips the filling of the slots, which other tests cover, so that the profile opens with Rank
    // up ready. The gold from the fixture pays for it.
    progression.progression->unitProgression->Cheat_FillAllSlots(beaver);
    UnitProgressionData& units = progression.Player().units;
    ASSERT_EQ(units.GetUnitRank(beaver), beaver->startRank);
    Open(beaver);
    Click(Part("RankUpButton"));
    StepSeconds(4);
    ShowUpgradeMenu* announcement = menus->Menus().GetShowUpgradeMenu(false);
    ASSERT_TRUE(announcement != nullptr && announcement->IsOpen());
    announcement->OnTapToContinue();
    StepSeconds(4);

    ASSERT_GT(units.GetUnitRank(beaver), beaver->startRank);
    // The spell is open yet still at level 0. This pair is the reason for the wording checked
    // below: a rank that opens a spell has not raised its level.
    EXPECT_TRUE(menu->GetSpellSlot().unlocked);
    EXPECT_EQ(units.GetAbilityLevel(beaver, UnitAbility::Spell), 0) << "the rank woke the spell and levelled nothing";
    const BasicPopupContainer& lesson = Required(menu->GetAbilityTutorialPopup());
    ASSERT_TRUE(lesson.IsOpen());
    EXPECT_EQ(Required(lesson.GetCurrentModal()).name, "unit_profile_ability_generic");
    const TutorialPopup& guide = Required(lesson.GetTutorialPopup());
    ASSERT_FALSE(guide.Popups().empty());
    const std::string& said = Required(guide.Popups().front()->message.Get()).Text();
    EXPECT_NE(said.find("woke"), std::string::npos) << said;
    EXPECT_EQ(said.find("stronger"), std::string::npos) << said;
}

// The rank-up guide's arrow stands on Rank up, not only in its light, on a phone's screen and a tablet's.
TEST_F(PromptedUpgradeTest, TheRankUpGuidesArrowStandsOnRankUpOnAPhoneAndATablet) {
    // With the slots already filled, the guide goes straight to the Rank up button on each visit.
    progression.progression->unitProgression->Cheat_FillAllSlots(bear);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // The screen's size is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        engine::Screen::SetSize(width, height);
        // The canvas does not follow the screen by itself in this set-up; it is given the same
        // size so that the layout matches the device under test.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
            {static_cast<float>(width), static_cast<float>(height)});
        menu->waitForRankUp = true;
        Open(bear);
        StepSeconds(1);
        ASSERT_EQ(GuideShown(), "unit_profile_rank_up");
        const TutorialPopup& guide = Required(Required(menu->GetTutorialPopup()).GetTutorialPopup());
        ASSERT_EQ(guide.ArrowPopups().size(), 1U);
        // The tip is compared and not the arrow's rectangle: an arrow could overlap the button and
        // still point past it. No value means that no tip was found.
        const std::optional<Vector2> tip = PointerTipOf(*guide.ArrowPopups().front());
        ASSERT_TRUE(tip.has_value());
        const Rect button = ScreenRectOf(Part("RankUpButton"), camera);
        EXPECT_TRUE(button.Contains(*tip)) << "the tip at " << tip->x << " " << tip->y << ", Rank up from " << button.x
                                           << " " << button.y << " to " << button.Max().x << " " << button.Max().y;
        menu->Close();
        StepSeconds(1);
    }
    engine::Screen::SetSize(screenWidth, screenHeight);
}

// The question whether to leave the game, asked over the profile while its guide waits to come up or shows, is
// answered by its own buttons: the guide keeps out of its way, as it does for every screen over the profile, and comes
// back once the player stays.
TEST_F(PromptedUpgradeTest, TheQuestionWhetherToLeaveKeepsTheGuidesAwayAndItsButtonsWithinReach) {
    progression.progression->unitProgression->Cheat_FillAllSlots(bear);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // The question's button that reads the text, and whether a tap on its middle reaches it.
    const auto button = [](const QuitPopup& quit, const std::string& text) -> const Node& {
        // The buttons are told apart by their label, as a player does. A missing text throws,
        // which ends the test with the name of the button that was looked for.
        for (const engine::Button* each : quit.GetNode().GetComponentsInChildren<engine::Button>()) {
            const engine::Label* label = each->GetNode().GetComponentInChildren<engine::Label>();
            if (label != nullptr && label->Text() == text) {
                return each->GetNode();
            }
        }
        throw std::runtime_error("the question has no button " + text);
    };
    // Asks which control a tap on the node's middle would reach and compares it with the node
    // itself. A guide's overlay above the button would answer as another control, even though the
    // button is still visible under it.
    const auto reached = [&](const Node& node) {
        const engine::Control* tapped = ControlTappedAt(ScreenRectOf(node, camera).Center());
        return tapped != nullptr && &tapped->GetNode() == &node;
    };
    struct Case {
        const char* name;
        /// When the question comes: before the guide's first showing, or once the guide shows.
        float secondsBefore;
    };
    // The two delays fall on either side of the guide's first showing: at 0.1 seconds it is still
    // to come, at 1.5 seconds it is up. The question has to hold back the one and put away the
    // other.
    for (const Case& test : {Case{"while the guide waits to come up", 0.1f}, Case{"while the guide shows", 1.5f}}) {
        SCOPED_TRACE(test.name);
        menu->waitForRankUp = true;
        // Shown directly and not through Open, which would let a whole second pass and miss the
        // moment before the guide.
        menu->Show(bear, nullptr, [] {}, false, nullptr);
        StepSeconds(test.secondsBefore);
        QuitPopup& quit = Required(menus->Menus().GetQuitPopup());
        quit.Show({});
        StepSeconds(1);
        ASSERT_TRUE(quit.IsOpen());
        EXPECT_EQ(GuideShown(), "") << "no guide over the question";
        EXPECT_TRUE(reached(button(quit, "Stay")));
        EXPECT_TRUE(reached(button(quit, "Quit")));

        Click(button(quit, "Stay"));
        StepSeconds(1);
        EXPECT_FALSE(quit.IsOpen());
        EXPECT_EQ(GuideShown(), "unit_profile_rank_up") << "the guide is back once the player stays";
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PromptedUpgradeTest, ARankUpOutOfReachLeavesTheProfileItsWayBack) {
    const int perSlot = progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem);
    struct Case {
        const char* name;
        int stones;
        bool slotsTaken;
        const char* guide;
    };
    // The two ways to be stuck: one stone short of the next slot, where a hint to collect more
    // still shows, and all slots filled with neither gold nor gems to pay, where no guide shows at
    // all. Filling the slots lasts, so that case comes second.
    for (const Case& test : {Case{"too few stones for the next slot", perSlot - 1, false, "unit_profile_upgrade_2"},
                             Case{"no gold nor gems for the rank-up", 0, true, ""}}) {
        progression.Player().items.TryConsumeItem(bear->gem, Owned(bear->gem));
        Give(bear->gem, test.stones);
        if (test.slotsTaken) {
            progression.progression->unitProgression->Cheat_FillAllSlots(bear);
            progression.Player().items.TryConsumeItem(Gold(), Owned(Gold()));
            const ItemConfig* gems = progression.Content().standardItems.hcItem;
            progression.Player().items.TryConsumeItem(gems, Owned(gems));
        }
        menu->waitForRankUp = true;
        Open(bear);
        StepSeconds(1);
        EXPECT_FALSE(menu->InTutorialWait()) << test.name;
        EXPECT_TRUE(Shown("Back")) << test.name;
        EXPECT_EQ(GuideShown(), test.guide) << test.name;
        // The hint to collect more is a guide that forces nothing. It is closed first, so that the
        // click on Back below is not taken by it.
        if (menu->GetTutorialPopup() != nullptr && menu->GetTutorialPopup()->IsOpen()) {
            EXPECT_FALSE(menu->IsShowingForcedActionTutorial()) << test.name;
            menu->GetTutorialPopup()->CloseAndTrack();
            StepSeconds(0.5f);
        }
        Click(Part("Back"));
        StepSeconds(1);
        EXPECT_FALSE(menu->IsOpen()) << test.name;
        EXPECT_EQ(progression.Player().units.GetUnitRank(bear), bear->startRank) << test.name;
    }
}

// Short of gold for the rank-up, the guide's tap on Rank up offers the rest for gems. A player who buys it ranks up
// as the guide asks; one who closes the offer is let go, with Back and the swipe, and meets the guide again later.
TEST_F(PromptedUpgradeTest, ClosingTheGoldOfferForTheGuidedRankUpGivesTheProfileItsWayBack) {
    const ItemConfig* gems = progression.Content().standardItems.hcItem;
    struct Case {
        const char* name;
        bool buys;
    };
    // The closed offer comes first because it leaves the rank as it was; buying raises it, which
    // would change the start of the other case.
    for (const Case& test : {Case{"the offer closed", false}, Case{"the gold bought", true}}) {
        SCOPED_TRACE(test.name);
        UnitProgressionData& units = progression.Player().units;
        progression.progression->unitProgression->Cheat_FillAllSlots(bear);
        // The price is read on each round for the rank the bear has now, and the gold is emptied
        // before the new amount is given. Holding price - 1 makes the offer ask for exactly 1
        // gold.
        const int price = units.GetRankUpGoldCostAtRank(bear, units.GetUnitRank(bear));
        ASSERT_GT(price, 1);
        progression.Player().items.TryConsumeItem(Gold(), Owned(Gold()));
        Give(Gold(), price - 1);
        Give(gems, 10000);
        const int gemsBefore = Owned(gems);

        menu->waitForRankUp = true;
        Open(bear);
        StepSeconds(1);
        ASSERT_EQ(GuideShown(), "unit_profile_rank_up") << "gems can pay for the missing gold";
        EXPECT_FALSE(Shown("Back"));
        Click(Part("RankUpButton"));
        NotEnoughGoldPopup& offer = Required(menus->Menus().GetNotEnoughGoldPopup(false));
        ASSERT_TRUE(offer.IsOpen());
        EXPECT_EQ(offer.GoldNeeded(), 1);

        if (test.buys) {
            Click(Required(offer.GetNode().FindDescendant("BuyButton")));
            // The purchase is answered later and not within the click, so the services run until
            // nothing is pending; after that the rank-up goes on by itself with the gold that was
            // bought.
            progression.services.Run(
                [this] { return !progression.progression->productProgression->IsPurchasesPending(); });
            StepSeconds(4);
            EXPECT_GT(units.GetUnitRank(bear), bear->startRank);
            EXPECT_LT(Owned(gems), gemsBefore);
            ShowUpgradeMenu* announcement = menus->Menus().GetShowUpgradeMenu(false);
            ASSERT_TRUE(announcement != nullptr && announcement->IsOpen());
            announcement->OnTapToContinue();
            StepSeconds(10);
            EXPECT_FALSE(menu->InTutorialWait());
            EXPECT_TRUE(Shown("Back"));
            continue;
        }
        Click(Required(offer.GetNode().FindDescendant("CloseButton")));
        StepSeconds(1);
        EXPECT_FALSE(offer.IsOpen());
        // Refusing the offer ends the guide's hold for this visit. If it went on waiting, its next
        // tap on Rank up would lead straight back to the same offer.
        EXPECT_FALSE(menu->InTutorialWait());
        EXPECT_EQ(GuideShown(), "") << "the guide does not take the player back to the offer";
        EXPECT_TRUE(Shown("Back"));
        EXPECT_EQ(Owned(gems), gemsBefore);
        EXPECT_EQ(units.GetUnitRank(bear), bear->startRank);
        Click(Part("Back"));
        StepSeconds(1);
        EXPECT_FALSE(menu->IsOpen());

        // The guide comes again on the next prompted visit.
        menu->waitForRankUp = true;
        Open(bear);
        StepSeconds(1);
        EXPECT_EQ(GuideShown(), "unit_profile_rank_up");
        EXPECT_FALSE(Shown("Back"));
        menu->Close();
        StepSeconds(1);
    }
}

// Short of gold for the guided gem slot, and with no gems to pay for the rest, the player closes the offer: the guide
// lets go, Back comes back, and nothing is spent; the next prompted visit guides again.
TEST_F(PromptedUpgradeTest, ClosingTheGoldOfferForTheGuidedSlotGivesTheProfileItsWayBack) {
    const ItemConfig* gems = progression.Content().standardItems.hcItem;
    UnitProgressionData& units = progression.Player().units;
    Give(bear->gem, units.GetShardsNeededForUpgrade(bear, bear->gem));
    const int price = units.GetSlotInGoldCostAtRank(bear, units.GetUnitRank(bear));
    ASSERT_GT(price, 1);
    // Gold and gems are both emptied, then gold is given back one short of the slot's price. The
    // offer names 1 missing gold, and the player has nothing to buy it with.
    progression.Player().items.TryConsumeItem(Gold(), Owned(Gold()));
    progression.Player().items.TryConsumeItem(gems, Owned(gems));
    Give(Gold(), price - 1);
    const int stonesBefore = Owned(bear->gem);

    Prompted();
    StepSeconds(1);
    ASSERT_TRUE(menu->IsShowingForcedActionTutorial());
    EXPECT_FALSE(Shown("Back"));
    Click(Part("Gem0"));
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    ASSERT_TRUE(card.IsOpen());
    Click(Required(card.GetNode().FindDescendant("Apply")));
    NotEnoughGoldPopup& offer = Required(menus->Menus().GetNotEnoughGoldPopup(false));
    ASSERT_TRUE(offer.IsOpen());
    EXPECT_EQ(offer.GoldNeeded(), 1);

    Click(Required(offer.GetNode().FindDescendant("CloseButton")));
    EXPECT_FALSE(offer.IsOpen());
    // Closing the offer leaves the stone's card under it open, so the card is closed as well
    // before the profile is looked at.
    card.Close();
    StepSeconds(1);
    EXPECT_FALSE(menu->InTutorialWait());
    EXPECT_FALSE(menu->waitForUpgrade);
    EXPECT_EQ(menu->GetTutorialPopup(), nullptr) << "the guide does not take the player back to the slot";
    EXPECT_TRUE(Shown("Back"));
    EXPECT_FALSE(menu->GetRuneSlots()[0].filled);
    EXPECT_EQ(Owned(bear->gem), stonesBefore);
    EXPECT_EQ(Owned(Gold()), price - 1);
    EXPECT_EQ(Count("SET_RUNE"), 0);
    EXPECT_FALSE(progression.progression->ftueProgression->IsStepCompleted(FtueStep::CloseUnitProfileMenuFirstTime))
        << "the lesson's close comes with a filled slot";
    Click(Part("Back"));
    StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen());

    // With the gold, the next prompted visit guides to the slot again.
    Give(Gold(), 1);
    Prompted();
    StepSeconds(1);
    EXPECT_TRUE(menu->IsShowingForcedActionTutorial());
    EXPECT_FALSE(Shown("Back"));
}

TEST_F(UnitProfileMenuTest, TheTransmuteMessageSaysWhatBecomesOfTheStonesUnderTheStonesAndKeys) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    // The 35 extra stones are what the celebration turns into keys, since a unit with its top rank
    // full has no use for them.
    const int slots = OwnAtTopRankWithOneSlotLeft(bear, 35);
    Open(bear);
    EXPECT_TRUE(Shown("FindItemButton"));
    // The gems are numbered from 0, so slots - 1 is the one place left empty.
    Tap("Gem" + std::to_string(slots - 1));
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    Required(Required(card.GetNode().FindDescendant("Apply")).GetComponent<engine::Button>()).onClick();
    const auto text = [&](const std::string& name) {
        return Required(Part(name).GetComponent<engine::Label>()).Text();
    };
    std::string celebration;
    // Steps of 0.05 seconds, for at most 20 seconds in all. They are this short because the
    // celebration's text is on screen for a while only: the last text seen is kept, and the loop
    // ends when the transmute message appears.
    for (int step = 0; step < 400 && !Shown("TransmuteMessage"); ++step) {
        StepSeconds(0.05f);
        if (Shown("CelebrationText")) {
            celebration = text("CelebrationText");
        }
    }
    ASSERT_TRUE(Shown("TransmuteMessage"));
    // The stones and keys grow into place.
    StepSeconds(1);

    EXPECT_NE(celebration.find("Cave bear"), std::string::npos) << celebration;
    const std::string message = text("TransmuteMessage");
    EXPECT_NE(message.find("Cave bear"), std::string::npos) << message;
    const ItemConfig* key = progression.Content().standardItems.gemTransmutationItem;
    EXPECT_NE(message.find(key->GetDisplayName()), std::string::npos) << message;
    // Of the world corners, 0 is the lower left and 2 the upper right, so [2].y is a top edge and
    // [0].x a left one. The comparisons below read as above, below and beside on that basis.
    const auto messageBox = Part("TransmuteMessage").GetRect().WorldCorners();
    const auto stonesAndKeys = Part("GemConversion").GetRect().WorldCorners();
    const auto target = Part("ConversionTarget").GetRect().WorldCorners();
    // The middle of the group's height is compared with the target's lower edge, with one unit of
    // tolerance for the end of its movement.
    EXPECT_NEAR((stonesAndKeys[0].y + stonesAndKeys[2].y) / 2, target[0].y, 1) << "the group stands at its target";
    EXPECT_LT(messageBox[2].y, stonesAndKeys[0].y) << "the message's top is below the stones and keys";
    // The stones and the keys stand apart, each icon within its place, and the find button under them is gone.
    ASSERT_GT(Part("MaxedGems").ChildCount(), 0);
    ASSERT_GT(Part("ConversionItemRoot").ChildCount(), 0);
    const auto stones = Part("MaxedGems").GetChild(0).GetRect().WorldCorners();
    const auto keys = Part("ConversionItemRoot").GetChild(0).GetRect().WorldCorners();
    const auto keyPlace = Part("ConversionItemRoot").GetRect().WorldCorners();
    EXPECT_LT(stones[2].x, keys[0].x);
    EXPECT_LT(Part("MaxedGems").GetRect().WorldCorners()[2].x, Part("ConversionBar").GetRect().WorldCorners()[0].x)
        << "the keys' bar stands beside the stones, not over them";
    EXPECT_NEAR(keys[0].x, keyPlace[0].x, 1);
    EXPECT_NEAR(keys[2].x, keyPlace[2].x, 1);
    EXPECT_FALSE(Shown("FindItemButton"));
    // What they grow over steps out of sight, keeping its place in the sheet.
    for (const char* covered : {"StatsGroup", "Gems"}) {
        ASSERT_TRUE(Shown(covered)) << covered;
        // The groups stay active with an alpha of 0. Switching them off would take their room out
        // of the layout and move what stands around them.
        EXPECT_EQ(Required(Part(covered).GetComponent<engine::CanvasGroup>()).Alpha(), 0) << covered;
    }
    // The celebration stands over the backdrop in the creature's colours.
    const auto layerOf = [](const Node& node) {
        return Required(node.GetComponent<engine::Canvas>()).sortingLayer.Rank();
    };
    EXPECT_GT(layerOf(menu->GetNode()), layerOf(Required(menus->Menus().GetPostGameBackdrop(false)).GetNode()));
    // Which the sheet's own shade and panel, drawn above it, leave in sight.
    for (const char* ground : {"Shade", "Body"}) {
        EXPECT_FALSE(Required(Part(ground).GetComponent<engine::UiImage>()).IsEnabled()) << ground;
    }
}

TEST_F(UnitProfileMenuTest, BackDuringTheTopRankCelebrationLeavesTheNextProfileWhole) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    const int slots = OwnAtTopRankWithOneSlotLeft(bear, 35);
    Open(bear);
    Tap("Gem" + std::to_string(slots - 1));
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    Required(Required(card.GetNode().FindDescendant("Apply")).GetComponent<engine::Button>()).onClick();
    // Runs until the stones and keys are on screen, the point at which most of the profile's parts
    // are hidden, faded or scaled.
    for (int step = 0; step < 400 && !Shown("TransmuteMessage"); ++step) {
        StepSeconds(0.05f);
    }
    ASSERT_TRUE(Shown("TransmuteMessage"));
    ASSERT_TRUE(Shown("Back"));
    Tap("Back");
    StepSeconds(1);
    ASSERT_FALSE(menu->IsOpen());

    const UnitTypeConfig* landwight = Unit("unit_landwight");
    Own(landwight);
    // One stone, so that the next profile has something to count on its bar.
    Give(landwight->gem, 1);
    Open(landwight);
    StepSeconds(1);
    // From here on, each check names something the celebration had changed: the header, the
    // message, the bar's and the model's scale, the backdrop, the faded groups and the sheet's
    // panel. Leaving halfway must put each of them back for the next unit.
    EXPECT_TRUE(Shown("HeaderRow"));
    EXPECT_FALSE(Shown("TransmuteMessage"));
    EXPECT_FALSE(Shown("MaxedOut"));
    EXPECT_TRUE(Shown("ShardBar"));
    EXPECT_NEAR(Part("ShardBar").LocalScale().x, 1, 1e-3);
    EXPECT_NEAR(Required(menu->GetNode().FindDescendant("ModelRoot")).LocalScale().x, 1, 1e-3);
    EXPECT_FALSE(Required(menus->Menus().GetPostGameBackdrop(false)).IsOpen());
    EXPECT_EQ(Required(Part("StatsGroup").GetComponent<engine::CanvasGroup>()).Alpha(), 1);
    EXPECT_TRUE(Required(Part("Body").GetComponent<engine::UiImage>()).IsEnabled());
}

TEST_F(UnitProfileMenuTest, TheLastSlotOfTheTopRankCelebratesTurnsTheStonesIntoKeysAndTapsEndIt) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    const ItemConfig* key = progression.Content().standardItems.gemTransmutationItem;
    ASSERT_NE(key, nullptr);
    const int slots = OwnAtTopRankWithOneSlotLeft(bear, 35);
    Open(bear);

    Tap("Gem" + std::to_string(slots - 1));
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    ASSERT_TRUE(card.IsOpen());
    Required(Required(card.GetNode().FindDescendant("Apply")).GetComponent<engine::Button>()).onClick();

    // The player taps through the celebration as it asks, hurrying the count of the stones.
    int taps = 0;
    bool celebrated = false;
    // Runs for at most 120 half seconds. Until the tap area has been seen once, its absence means
    // that the celebration has not begun; after that, its absence means the end.
    for (int step = 0; step < 120 && (!celebrated || Shown("MaxedOutTap")); ++step) {
        StepSeconds(0.5f);
        if (Shown("MaxedOutTap")) {
            celebrated = true;
            Required(Part("MaxedOutTap").GetComponent<engine::Button>()).onClick();
            ++taps;
        }
    }

    EXPECT_TRUE(celebrated);
    EXPECT_GE(taps, 2) << "one tap hurries the count, one ends the celebration";
    EXPECT_FALSE(Shown("MaxedOutTap"));
    EXPECT_TRUE(menu->IsOpen());
    // The last slot's own stones are spent on the fill, which leaves the 35 extra ones. Fewer than
    // 35 therefore means that some were exchanged, while a remainder too small for a batch may
    // stay.
    EXPECT_LT(Owned(bear->gem), 35) << "whole batches of the stones became keys";
    EXPECT_GT(Owned(key), 0);
    EXPECT_TRUE(Shown("FindItemButton")) << "back on the profile, more stones may be found";
    for (const char* covered : {"StatsGroup", "Gems"}) {
        EXPECT_EQ(Required(Part(covered).GetComponent<engine::CanvasGroup>()).Alpha(), 1) << covered;
    }
    for (const char* ground : {"Shade", "Body"}) {
        EXPECT_TRUE(Required(Part(ground).GetComponent<engine::UiImage>()).IsEnabled()) << ground;
    }
}

TEST_F(UnitProfileMenuTest, TooLittleGoldForASlotOffersTheShortfallAndSpendsNothing) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Give(bear->gem, progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem));
    const int price = progression.Player().units.GetSlotInGoldCostAtRank(bear, 0);
    ASSERT_GT(price, 0);
    progression.Player().items.TryConsumeItem(Gold(), Owned(Gold()));
    // Seven short of the price, so the popup must name 7 and not the whole price.
    Give(Gold(), price - 7);
    Open(bear);
    const int shardsBefore = Owned(bear->gem);

    Tap("Gem0");
    Step();
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    Node& apply = Required(card.GetNode().FindDescendant("Apply"));
    Required(apply.GetComponent<engine::Button>()).onClick();
    Step();

    NotEnoughGoldPopup& popup = Required(menus->Menus().GetNotEnoughGoldPopup(false));
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.GoldNeeded(), 7);
    // The offer comes before anything is paid: stones and gold are as they were, and no event has
    // gone out.
    EXPECT_EQ(Owned(bear->gem), shardsBefore);
    EXPECT_EQ(Owned(Gold()), price - 7);
    EXPECT_EQ(Count("SET_RUNE"), 0);
}

TEST_F(UnitProfileMenuTest, RanksUpOnceEverySlotIsFilled) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Give(Gold(), 1000000);
    Open(bear);
    EXPECT_FALSE(Shown("RankUp"));
    const int rank = progression.Player().units.GetUnitRank(bear);
    for (const UnitProfileMenu::RuneSlot& slot : menu->GetRuneSlots()) {
        Give(bear->gem, progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem));
        // Fills the slots through the progression and not through the cards, since the rank-up is
        // what is tested. The stones are given slot by slot, each time at the price asked at that
        // moment.
        ASSERT_TRUE(progression.progression->unitProgression->UpgradeUnit(bear, slot.runeSlot, false, false));
    }
    StepSeconds(1);
    ASSERT_TRUE(Shown("RankUp"));

    Tap("RankUpButton");
    // The new rank and the event are there right after the tap, before the celebration has played.
    // What follows is show, and it must not rank up a second time.
    EXPECT_EQ(progression.Player().units.GetUnitRank(bear), rank + 1);
    EXPECT_EQ(Count("COMPLETE_TRAIN_UNIT"), 1);
    StepSeconds(4);

    // The first rank opens the spell, which the sequence announces and waits on.
    ShowUpgradeMenu* announcement = menus->Menus().GetShowUpgradeMenu(false);
    ASSERT_TRUE(announcement != nullptr && announcement->IsOpen());
    EXPECT_TRUE(menu->IsInSequence());
    // The spell shows its designed icon, or without one the picture of its kind: never an empty frame.
    const LevelUpUnlock& unlocked = *announcement->abilityRankUpPopup;
    EXPECT_TRUE(unlocked.icon->GetNode().IsActive() || unlocked.iconContainer->ChildCount() > 1);
    // The back key must not skip the announcement; a tap on it is what the sequence waits for.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(announcement->IsOpen());
    announcement->OnTapToContinue();
    // The second call stands for an impatient extra tap. The checks after the wait show that it
    // neither starts anything again nor leaves the sequence hanging.
    announcement->OnTapToContinue();
    StepSeconds(8);

    EXPECT_FALSE(announcement->IsOpen());
    EXPECT_FALSE(menu->IsInSequence());
    EXPECT_TRUE(menu->GetSpellSlot().unlocked);
    EXPECT_EQ(Count("COMPLETE_TRAIN_UNIT"), 1);
}

/// A bear whose every slot is filled and whose rank-up brings the experience of the hero's next level, opened from
/// the collection.
class RankUpLevelUpTest : public UnitProfileMenuTest {
protected:
    RankUpLevelUpTest() {
        Own(bear);
        Give(Gold(), 1000000);
        UnitProgressionData& units = progression.Player().units;
        const int slots = bear->upgradeTable->GetNumSlots(units.GetUnitRank(bear));
        // The slots are filled before the hero's level and experience are set below, so whatever
        // the fills may bring is overwritten and cannot disturb the sum.
        for (int slot = 0; slot < slots; ++slot) {
            Give(bear->gem, units.GetShardsNeededForUpgrade(bear, bear->gem));
            progression.progression->unitProgression->UpgradeUnit(bear, slot, false, false);
        }
        // The table asks for 100 to go from level 1 to 2, and the hero starts at 100 minus the
        // rank-up's reward. With a reward of 30 that is 70, and the rank-up lands exactly on 100.
        const int xp = units.GetRankUpXpRewardAtRank(bear, units.GetUnitRank(bear));
        progression.Content().playerLevelXpTable->levelXp = {0, 0, 100, 300, 600};
        progression.Player().hero.level = 1;
        progression.Player().hero.xpOnLevel = 100 - xp;
        LevelUpMenu::onPlayerLeveledUpDone = [this] { ++levelUps; };
        // The experience flies to the top bar's hero, in its designed look.
        xpLook.id = "xp";
        looks.xpItem = &xpLook;
        progression.services.universe.standardItems = &looks;
        Required(menus->Menus().TopBar()).Show();
        // Opens the collection under the profile, so that closing the profile has a screen to go
        // back to.
        menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
        StepSeconds(0.5f);
        collection = menus->Menus().MainNavigationMenus()->GetTeamMenu();
        collection->OpenUnit(bear, nullptr, false);
        StepSeconds(1);
    }
    ~RankUpLevelUpTest() override {
        // The callback belongs to the class and outlives the test, while the one set in the
        // constructor points into this fixture. It is replaced by an empty one before the fixture
        // goes.
        LevelUpMenu::onPlayerLeveledUpDone = [] {};
    }

    /// Ranks up, taps the spell's announcement away and waits until the experience is on its way.
    void RankUpUntilTheExperienceFlies() {
        Tap("RankUpButton");
        StepSeconds(4);
        ShowUpgradeMenu* announcement = menus->Menus().GetShowUpgradeMenu(false);
        Required(announcement).OnTapToContinue();
        // The top bar takes the held-back experience as it sets off.
        const int heldBack = progression.Player().inbox.xpReward;
        // Waits for the moment itself and not for a fixed time: the held-back reward gets smaller
        // when the top bar takes it over. After 10 seconds without that, the test ends.
        Require(engine::FrameLoop::StepUntil([&] { return progression.Player().inbox.xpReward < heldBack; }, 10),
                "the experience sets off");
        Step();
    }
    LevelUpMenu& LevelUp() { return Required(menus->Menus().GetLevelUpMenu(false)); }
    // The level-up menu may not have been made yet, which counts as not shown. LevelUp() above
    // instead fails without one, so it is for use after the menu has come up.
    bool LevelUpShown() {
        const LevelUpMenu* levelUp = menus->Menus().GetLevelUpMenu(false);
        return levelUp != nullptr && levelUp->IsOpen();
    }
    /// Taps the level-up on until it closes.
    void TapThroughTheLevelUp() {
        const Node& area = Required(LevelUp().GetNode().FindDescendant("TapArea"));
        // A second passes before each tap, so that each page has time to come in. The limit of 30
        // taps ends the loop if the menu never closes.
        for (int tap = 0; tap < 30 && LevelUp().IsOpen(); ++tap) {
            StepSeconds(1);
            Required(area.GetComponent<engine::Button>()).onClick();
        }
        StepSeconds(1);
    }

    const UnitTypeConfig* bear = Unit("unit_bear");
    Item xpLook;
    StandardItems looks;
    CollectionMenu* collection = nullptr;
    int levelUps = 0;
};

TEST_F(RankUpLevelUpTest, TheLevelUpClosesTheProfileAndShowsItAgainAfterAndTheBackKeyWaitsForIt) {
    RankUpUntilTheExperienceFlies();
    ASSERT_TRUE(engine::FrameLoop::StepUntil([&] { return LevelUpShown(); }, 10));
    // The level-up takes the profile's place instead of standing over it; the profile is shown
    // again once the level-up is done.
    EXPECT_FALSE(menu->IsOpen());

    // The back key leaves neither the level-up nor, under it, the collection that the profile goes back to.
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_TRUE(LevelUp().IsOpen());
    EXPECT_TRUE(collection->IsOpen());
    TapThroughTheLevelUp();

    EXPECT_EQ(levelUps, 1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->GetUnit(), bear);
    EXPECT_FALSE(menu->IsInRankUpSequence());
    Tap("Back");
    StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(collection->IsOpen()) << "Back goes back to where the profile was opened from";
    EXPECT_FALSE(menus->Menus().GetPostGameBackdrop()->IsOpen());
}

TEST_F(RankUpLevelUpTest, BackWhileTheExperienceFliesClosesTheProfileOnceAndTheLevelUpShowsOnce) {
    int profileCloses = 0;
    // Shown again with a callback of its own, so that the closings of this profile can be counted.
    menu->Show(bear, [&] { ++profileCloses; }, false, nullptr);
    StepSeconds(1);
    RankUpUntilTheExperienceFlies();
    // Proves that the test is in the right moment: the experience has set off but has not arrived,
    // and Back is already offered.
    ASSERT_FALSE(LevelUpShown()) << "the experience is still on its way";
    ASSERT_TRUE(Shown("Back"));
    Tap("Back");
    // Counted right after the tap and again at the end: the level-up that comes later must not
    // bring back the profile or report its closing a second time.
    EXPECT_EQ(profileCloses, 1);

    ASSERT_TRUE(engine::FrameLoop::StepUntil([&] { return LevelUpShown(); }, 10));
    TapThroughTheLevelUp();
    StepSeconds(2);

    EXPECT_EQ(levelUps, 1);
    EXPECT_FALSE(menu->IsOpen()) << "a profile that the player left stays closed";
    EXPECT_EQ(profileCloses, 1);
    EXPECT_TRUE(collection->IsOpen());
    EXPECT_FALSE(menus->Menus().GetPostGameBackdrop()->IsOpen());
    EXPECT_TRUE(menus->Menus().TopBar()->IsOpen());
}

TEST_F(RankUpLevelUpTest, TheCelebrationTakesTheScreensControlsAwayAndGivesThemBack) {
    const std::vector<std::string> controls = {"PowerPill", "LeftIdolSlot", "FindItemButton", "Back", "Next"};
    const auto shownControls = [&] {
        std::vector<std::string> shown;
        for (const std::string& name : controls) {
            if (Shown(name)) {
                shown.push_back(name);
            }
        }
        return shown;
    };
    // Opened with the whole list of player units, since without others to page to the Next button
    // would be missing from the controls under test.
    menu->Show(bear, &progression.Content().playerUnits, {}, false, nullptr);
    StepSeconds(1);
    const std::vector<std::string> before = shownControls();
    // All five controls must be visible beforehand, or their absence during the celebration would
    // prove nothing.
    ASSERT_EQ(before, controls);
    const engine::CanvasGroup& gems = Required(Part("Gems").GetComponent<engine::CanvasGroup>());
    const engine::CanvasGroup& stats = Required(Part("StatsGroup").GetComponent<engine::CanvasGroup>());

    Tap("RankUpButton");
    // After 1.5 seconds the celebration is playing and the announcement has not yet been answered.
    StepSeconds(1.5f);
    EXPECT_EQ(shownControls(), std::vector<std::string>{}) << "only the unit and its name stand on the backdrop";
    EXPECT_TRUE(Shown("Header"));
    EXPECT_EQ(gems.Alpha(), 0);
    EXPECT_EQ(stats.Alpha(), 0);

    StepSeconds(2);
    Required(menus->Menus().GetShowUpgradeMenu(false)).OnTapToContinue();
    StepSeconds(2);
    // The same list in the same order as before the rank-up: nothing the celebration took away is
    // missing and the two groups are opaque again.
    EXPECT_EQ(shownControls(), before);
    EXPECT_EQ(gems.Alpha(), 1);
    EXPECT_EQ(stats.Alpha(), 1);
}

TEST_F(UnitProfileMenuTest, StonesForTheNextSlotFillTheBarAndTheFindButtonTellsThatTheUnitCanGoUp) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    const int needed = progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem);
    // With at least 2 needed, one stone fewer is still at least 1, so the first case shows a bar
    // that is partly filled and not empty.
    ASSERT_GE(needed, 2);
    Open(bear);
    const UnitProgressBar& bar = Required(Part("ShardBar").GetComponent<UnitProgressBar>());
    // With 5 needed, the cases hold 4, 5 and 8 stones: fills of 0.8, 1 and 1, and the unit can go
    // up in the last two.
    const struct {
        int held;
        float fill;
        bool canGoUp;
    } cases[] = {{needed - 1, static_cast<float>(needed - 1) / static_cast<float>(needed), false},
                 {needed, 1, true},
                 {needed + 3, 1, true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // Gives the difference to what is owned already. The profile stays open between the cases,
        // so the bar and the marks have to follow the change by themselves.
        Give(bear->gem, c.held - Owned(bear->gem));
        Step();
        // Held of needed, the item's name left out as the profile gives none.
        EXPECT_EQ(bar.progressText->Text(), std::to_string(c.held) + "/" + std::to_string(needed) + " ");
        // The raw fill may go above 1 when more stones are held than needed, as 8 of 5 would; it
        // counts as full.
        EXPECT_FLOAT_EQ(std::min(bar.progressImage->FillAmount(), 1.0f), c.fill);
        EXPECT_EQ(Shown("CanRankUpMark"), c.canGoUp);
        EXPECT_EQ(Shown("FindMark"), !c.canGoUp) << "short of stones, the button tells where more are found";
    }
}

TEST_F(UnitProfileMenuTest, TheRankUpSectionTellsWhatTheNextRankBrings) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    const UnitProfileMenuRankUpSection& section = Required(Part("RankUp").GetComponent<UnitProfileMenuRankUpSection>());

    // At rank 0 the next rank opens the spell; the idol rank is always told.
    ASSERT_GE(section.Effects().size(), 2u);
    EXPECT_NE(section.Effects().front().description.find("Unlock"), std::string::npos);
    EXPECT_NE(section.Effects().back().description.find("rank 1"), std::string::npos);
    // The names are numbered from 01 while ranks start at 0, so rank 5 gives rank_06. Ranks past
    // the last name stay on rank_07, as rank 9 shows.
    EXPECT_EQ(UnitProfileMenuRankUpSection::GetRankNameTerm(0), "term:creature_info/rank_01");
    EXPECT_EQ(UnitProfileMenuRankUpSection::GetRankNameTerm(5), "term:creature_info/rank_06");
    EXPECT_EQ(UnitProfileMenuRankUpSection::GetRankNameTerm(9), "term:creature_info/rank_07");
}

TEST_F(UnitProfileMenuTest, SummonsAUnitFromItsStones) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Give(bear->gem, bear->gem->gem->numGemsToUnlockUnit);
    Open(bear);
    ASSERT_TRUE(Shown("Summon"));

    Tap("Summon");

    // The unit is owned and the event sent as part of the tap. The summoning that plays afterwards
    // is show, and the count at the end proves that it sends nothing more.
    EXPECT_TRUE(progression.Player().units.HasCollectedUnit(bear));
    EXPECT_EQ(Count("UNLOCK_UNIT_SUMMON_STONE"), 1);
    EXPECT_FALSE(Shown("Summon"));
    // The summoning holds the screen for its length, then lets go.
    EXPECT_TRUE(menu->IsSummoning());
    EXPECT_FALSE(menu->CanSwipe());
    StepSeconds(9);
    EXPECT_FALSE(menu->IsSummoning());
    EXPECT_EQ(Count("UNLOCK_UNIT_SUMMON_STONE"), 1);
}

TEST_F(UnitProfileMenuTest, AUnitThatARewardShowsAloneHasItsStatsTheMomentItIsSummoned) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Give(bear->gem, bear->gem->gem->numGemsToUnlockUnit);
    // As the loot opening and the post-game present the stones of a unit not owned yet.
    menu->ShowUnitOnly(bear, nullptr);
    Step();
    EXPECT_TRUE(Shown("StatsGroup")) << "the unit alone shows its header, its stats and its stones";
    menu->ShowSummonButton();
    EXPECT_FALSE(Shown("StatsGroup")) << "the summon button stands in the stats' place";

    Tap("Summon");

    ASSERT_TRUE(progression.Player().units.HasCollectedUnit(bear));
    // The check is made before ShowUI, because the stats have to come from the summon itself and
    // not from the handover.
    ASSERT_EQ(menu->GetMenuState(), UnitProfileMenu::MenuState::ShowUnitOnly) << "the presenter has not handed over";
    EXPECT_TRUE(Shown("StatsGroup"));
    const int strength =
        UnitCalculator::GetStatsWithoutIdolsAndBuffs(*menu->GetUnitConfig(), UnitForm::Column).strength;
    const std::string shown = Required(Part("Strength").FindDescendant("Value")->GetComponent<engine::Label>()).Text();
    // Looks for the number within the label, which may carry more than the number.
    EXPECT_NE(shown.find(std::to_string(strength)), std::string::npos) << shown;
    menu->ShowUI();
    EXPECT_TRUE(Shown("StatsGroup"));
}

TEST_F(UnitProfileMenuTest, AUnitWithoutStonesAsAnEnemyShowsNoStatsNoStoneCountAndNoWayToFindThem) {
    const UnitTypeConfig* blaster = Unit("unit_enemy_lineblaster");
    // Makes sure that the unit really has no stone: the profile has to cope with a null gem in
    // each part that counts or names stones.
    ASSERT_EQ(blaster->gem, nullptr);
    Open(blaster);
    EXPECT_FALSE(Shown("StatsGroup"));
    EXPECT_FALSE(Shown("ShardBar"));
    EXPECT_FALSE(Shown("Discovery"));
    EXPECT_FALSE(Shown("DiscoveryInfo"));
    EXPECT_FALSE(Shown("Summon"));

    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    // The second unit shows that the parts hidden for the enemy come back when the same profile
    // opens for another.
    Open(bear);
    EXPECT_TRUE(Shown("StatsGroup"));
    EXPECT_TRUE(Shown("ShardBar"));
}

TEST_F(UnitProfileMenuTest, TheNameOfANewlyFoundUnitGoesWithTheRevealThatShowedIt) {
    const UnitTypeConfig* gast = Unit("unit_gast");
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    menu->ShowUnitOnly(gast, nullptr);
    menu->ShowNewSunGemPopup(Required(gast->GetUnitAsset()));
    StepSeconds(1);
    ASSERT_TRUE(Shown("NewSunGem"));
    EXPECT_EQ(Required(Part("NewSunGem").GetComponent<engine::Label>()).Text(), "GAST") << "in capitals on the plate";
    ASSERT_TRUE(Shown("StatsGroup"));
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    EXPECT_FALSE(ScreenRectOf(Part("NewSunGem"), camera).Overlaps(ScreenRectOf(Part("StatsGroup"), camera)))
        << "the name stands clear of the stats that the reveal shows with it";

    // Too few stones to summon: the reveal ends without the player.
    menu->Back();
    StepSeconds(1);
    EXPECT_FALSE(Shown("NewSunGem"));

    Open(bear);
    EXPECT_FALSE(Shown("NewSunGem")) << "another unit's profile shows no name of the last reveal";
}

TEST_F(UnitProfileMenuTest, BackPressedWhileSummoningClosesOnceTheSummoningEnds) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Give(bear->gem, bear->gem->gem->numGemsToUnlockUnit);
    Open(bear);
    Tap("Summon");
    ASSERT_TRUE(menu->IsSummoning());

    Tap("Back");
    // The second press must not add a second closing: the wish to leave is kept once and carried
    // out when the summoning ends, which closes counts as 1.
    Tap("Back");
    EXPECT_TRUE(menu->IsOpen()) << "the summoning is not cut short";
    StepSeconds(9);
    EXPECT_FALSE(menu->IsSummoning());
    EXPECT_FALSE(menu->IsOpen()) << "the Back pressed meanwhile was not lost";
    EXPECT_EQ(closes, 1);
}

TEST_F(UnitProfileMenuTest, AUnitSummonedFromARewardIsLeftByTheFirstTapOnBack) {
    SummonedFromAReward("unit_bear");
    Step();
    ASSERT_TRUE(menu->IsSummoning()) << "the tap comes while the summoning still plays";
    EXPECT_TRUE(Shown("Back"));
    EXPECT_FALSE(Shown("TapToContinue")) << "Back is the one way on";

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // A real click at the button's place on screen, so an overlay of the summoning that still
    // covered Back would make the test fail.
    TestInput::Click(ScreenRectOf(Part("Back"), camera).Center());
    StepSeconds(9);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(UnitProfileMenuTest, ABackPressedOnceTheUnitIsSummonedClosesAsTheSummoningsLastBeatEnds) {
    SummonedFromAReward("unit_bear");
    StepSeconds(1);

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    TestInput::Click(ScreenRectOf(Part("Back"), camera).Center());
    // The backdrop blends back from the fifth second, for half a second; nothing plays after it.
    StepSeconds(2.6f);
    EXPECT_FALSE(menu->IsSummoning());
    StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen()) << "the Back waited no longer than the summoning showed something";
}

TEST_F(UnitProfileMenuTest, FollowsAChangeOfTheShownUnitWhileOpen) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    const int rank = menu->GetUnitConfig()->rank;

    // As another screen does: the record changes and tells its listeners.
    progression.Player().units.GetUnitProgress(bear)->rank = rank + 1;
    progression.Player().units.TriggerUnitChanged(bear);

    // No frame runs after the announcement, so the profile has to take over the new rank within
    // the call to its listener.
    EXPECT_EQ(menu->GetUnitConfig()->rank, rank + 1);
}

TEST_F(UnitProfileMenuTest, AFullSyncThatChangesTheShownUnitShowsItsNewState) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    ASSERT_FALSE(menu->GetRuneSlots().empty());
    ASSERT_FALSE(menu->GetRuneSlots()[0].filled);

    // The back end's record of the unit is ahead: a slot filled and the spell levelled on another device.
    const auto state = Json::DeserializeObject<PlayerStateDto>(
        R"({"timestamp": "1700000000000", "hero": {"gameConfigState": {"gameConfigVersion": "v1"},
            "units": {"units": [{"unitId": "unit_bear", "rank": 1, "filledRuneSlots": [0], "attackLevel": 0,
                                 "spellLevel": 1}]}}})",
        "");
    // Replaces the player's progress with the back end's state while the profile is open. The one
    // frame after it is all the profile gets to show the new rank, spell level and slot.
    ASSERT_TRUE(progression.services.synchronizer.SetProgression(state));
    Step();

    EXPECT_EQ(menu->GetUnitConfig()->rank, 1);
    EXPECT_EQ(menu->GetUnitConfig()->spellLevel, 1);
    EXPECT_TRUE(menu->GetRuneSlots()[0].filled) << "the slot filled elsewhere shows filled";
}

TEST_F(UnitProfileMenuTest, BackClosesAndCallsTheOpenerOnce) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);

    Tap("Back");
    StepSeconds(1);

    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(closes, 1);
}

TEST_F(UnitProfileMenuTest, TheFindButtonShowsWhereTheStonesAreAndTheBackKeyLeavesThatFirst) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);

    Tap("FindItemButton");
    const FindItemMenu& find = Required(menus->Menus().GetFindItemMenu(false));
    EXPECT_TRUE(find.IsOpen());
    EXPECT_EQ(find.ShownItemId(), bear->gem->id);

    // One press for each screen: the first closes the find menu and leaves the profile, the second
    // reaches the profile.
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_FALSE(find.IsOpen());
    EXPECT_TRUE(menu->IsOpen());

    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(UnitProfileMenuTest, TheBackKeyStillClosesAfterSnapshotsAreStoredAndRestored) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    // A first profile over a snapshot, left by the back key, then a second.
    menu->ShowOnSnapshot(bear, nullptr, nullptr);
    StepSeconds(1);
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    ASSERT_FALSE(menu->IsOpen());
    menu->ShowOnSnapshot(bear, nullptr, nullptr);
    StepSeconds(1);

    // As the idol slot panel does, twice: the profile hides under a snapshot and comes back.
    for (int round = 0; round < 2; ++round) {
        menus->Menus().modalManager.StoreSnapshot();
        Step();
        EXPECT_FALSE(menu->GetNode().IsActiveInHierarchy());
        menus->Menus().modalManager.RestoreSnapShot();
        StepSeconds(1);
        ASSERT_TRUE(menu->GetNode().IsActiveInHierarchy()) << round;
    }
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    StepSeconds(1);

    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(UnitProfileMenuTest, TheCheatControlsNeedACheatingDeveloperBuild) {
    // Control+tap fills no gem slot for nothing.
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    // The key goes down, the slot's handler is called, and the key goes up again. The release
    // matters: the input state is shared, and a key left down would change later taps.
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = true});
    menu->OnRuneClicked(0);
    Step();
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = false});

    // The bear was given no stones, so a filled slot here could have come from the cheat alone.
    EXPECT_TRUE(progression.Player().units.GetUnitProgress(bear)->filledRuneSlots.empty());
    EXPECT_TRUE(progression.SentTypes().empty());
}

// A reward's creature, shown alone as the post-game and the loot opening show it, has no find button, even when the
// screen is handed to the player after its summon: those showings never give the button the picture of the unit's
// stones, and on a profile made for them it stood as a white square. The full screen shows it, with that picture.
TEST_F(UnitProfileMenuTest, AUnitShownAloneHasNoFindButtonAndTheFullScreenShowsItWithTheUnitsStones) {
    const UnitTypeConfig* fox = Unit("unit_firefox");
    // Reads the button's own switch and not its visibility in the hierarchy, so a hidden parent
    // cannot pass for a button that was switched off.
    const auto button = [this] { return Part("FindItemButton").IsActive(); };
    // One stone more than the summon costs, so the summon is possible and one stone is left over
    // afterwards.
    Give(fox->gem, fox->gem->gem->numGemsToUnlockUnit + 1);
    menu->ShowUnitOnly(fox, nullptr);
    EXPECT_FALSE(button()) << "as it is shown";
    menu->CountUpShards(0, fox->gem->gem->numGemsToUnlockUnit + 1, 1, nullptr, {}, {});
    StepSeconds(2);
    menu->ShowSummonButton();
    Tap("Summon");
    StepSeconds(9);
    ASSERT_TRUE(progression.Player().units.HasCollectedUnit(fox));
    menu->ShowUI();
    EXPECT_FALSE(button()) << "as the screen is handed over after the summon";
    menu->HideMenu();
    StepSeconds(1);
    EXPECT_FALSE(button());
    menu->Back();
    StepSeconds(1);

    Open(fox);
    ASSERT_TRUE(button());
    const engine::Sprite* picture = Required(Part("CanRankUpShard").GetComponent<engine::UiImage>()).GetSprite();
    // Compares the sprite itself with the icon of the fox's stone, which tells a button with the
    // right picture from one with a blank or a stale one.
    EXPECT_EQ(picture, fox->gem->GetItemAsset()->icon.Get());
}

TEST_F(UnitProfileMenuTest, AUnitNotOwnedYetCountsTheStonesThatSummonItAndLeadsToWhereTheyAreFound) {
    const UnitTypeConfig* fox = Unit("unit_firefox");
    const int needed = fox->gem->gem->numGemsToUnlockUnit;
    const auto bar = [this] {
        return Required(Part("ShardBar").FindDescendant("Value")->GetComponent<engine::Label>()).Text();
    };
    // The stones a won battle drops, as the post-game presents them, then the profile opened from the collection.
    Give(fox->gem, 3);
    menu->ShowUnitOnly(fox, nullptr);
    menu->CountUpShards(0, 3, 1, nullptr, {}, {});
    StepSeconds(2);
    // The same words are expected here and in the profile opened from the collection, though the
    // first bar was filled by the count-up and the second by opening.
    EXPECT_EQ(bar(), "3/" + std::to_string(needed) + " stones to summon");
    menu->Back();
    StepSeconds(1);

    Open(fox);
    ASSERT_TRUE(Shown("ShardBar"));
    EXPECT_EQ(bar(), "3/" + std::to_string(needed) + " stones to summon");
    EXPECT_TRUE(Part("FindItemButton").IsActive()) << "the way to where the rest are found";
    EXPECT_FALSE(Shown("Summon")) << "too few stones yet";

    // Summoned, the bar counts the stones of the next gem slot and no longer speaks of summoning.
    Give(fox->gem, needed);
    Open(fox);
    Tap("Summon");
    StepSeconds(9);
    ASSERT_TRUE(progression.Player().units.HasCollectedUnit(fox));
    EXPECT_EQ(bar().find("summon"), std::string::npos) << bar();
}

TEST_F(UnitProfileMenuTest, AnEmptyGemSlotsCardShowsTheStonesItTakesBesideTheirCount) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);

    menu->OnRuneClicked(0);
    Step();

    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    ASSERT_TRUE(card.IsOpen());
    ASSERT_TRUE(card.gemCostGroup->IsActiveInHierarchy());
    // Exactly one icon: the card must neither leave the place empty nor add a second stone when it
    // is filled again.
    ASSERT_EQ(card.gemCostGemContainer->ChildCount(), 1);
    EXPECT_TRUE(card.gemCostGemContainer->GetChild(0).IsActiveInHierarchy());
}

// Without the stones, Slot in still answers: it leads to where they are found, and slots nothing in.
TEST_F(UnitProfileMenuTest, SlotInWithoutTheStonesLeadsToWhereTheyAreFound) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    // Brings the stones to 0 whatever the sample gives a new player, and the check below confirms
    // it.
    Give(bear->gem, -progression.Player().items.GetAmountOf(bear->gem));
    Open(bear);
    ASSERT_EQ(progression.Player().items.GetAmountOf(bear->gem), 0);
    menu->OnRuneClicked(0);
    Step();
    ItemCard& card = Required(menus->Menus().GetItemCardPopupSimple(false));
    ASSERT_TRUE(card.IsOpen());
    engine::Button& slotIn = *card.applyButton->button;
    // The button stays usable without the stones. A button that was switched off could not lead
    // the player to their sources.
    ASSERT_TRUE(slotIn.IsInteractable());

    slotIn.onClick();
    StepSeconds(1);

    EXPECT_FALSE(card.IsOpen());
    const FindItemMenu* find = menus->Menus().GetFindItemMenu(false);
    ASSERT_TRUE(find != nullptr && find->IsOpen()) << "the stones' sources";
    EXPECT_TRUE(progression.Player().units.GetUnitProgress(bear)->filledRuneSlots.empty());
}

TEST_F(UnitProfileMenuTest, TheCheatButtonsLeaveTheRankUpButtonWhole) {
    UseCheatingDeveloperBuild();
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    for (const UnitProfileMenu::RuneSlot& slot : menu->GetRuneSlots()) {
        Give(bear->gem, progression.Player().units.GetShardsNeededForUpgrade(bear, bear->gem));
        // The slots are filled for real, which brings up Rank up beside the cheat buttons: the two
        // together take the most room.
        ASSERT_TRUE(progression.progression->unitProgression->UpgradeUnit(bear, slot.runeSlot, false, false));
    }
    StepSeconds(1);
    ASSERT_TRUE(Shown("Cheats"));
    ASSERT_TRUE(Shown("RankUpButton"));

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect button = ScreenRectOf(Part("RankUpButton"), camera);
    const Rect screen = ScreenRectOf(menus->SafeCanvas(), camera);
    // Compares the top and bottom edges with the canvas, so the extra row of cheats must not push
    // Rank up off the screen.
    EXPECT_GE(button.Min().y, screen.Min().y);
    EXPECT_LE(button.Max().y, screen.Max().y);
}

TEST_F(UnitProfileMenuTest, TheCheatButtonsAndANewUnitsNameDrawOverThePlate) {
    UseCheatingDeveloperBuild();
    const UnitTypeConfig* bear = Unit("unit_bear");
    const UnitTypeConfig* gast = Unit("unit_gast");
    Own(bear);
    const auto drawsOverThePlate = [&](const std::string& name) {
        ASSERT_TRUE(Shown(name));
        const engine::Canvas& canvas = Required(Part(name).GetComponent<engine::Canvas>());
        const std::vector<engine::Renderer*> plate =
            Part("BasePlateLocator").GetComponentsInChildren<engine::Renderer>();
        ASSERT_FALSE(plate.empty()) << name;
        for (const engine::Renderer* renderer : plate) {
            // Every renderer of the plate is checked, in the same sorting layer and with a lower
            // order. In another layer the order would say nothing about which is drawn on top.
            EXPECT_EQ(canvas.sortingLayer.Rank(), renderer->sortingLayer.Rank()) << name;
            EXPECT_GT(canvas.sortingOrder, renderer->sortingOrder) << name;
        }
    };

    Open(bear);
    drawsOverThePlate("Cheats");

    menu->Back();
    StepSeconds(1);
    menu->ShowUnitOnly(gast, nullptr);
    menu->ShowNewSunGemPopup(Required(gast->GetUnitAsset()));
    StepSeconds(1);
    drawsOverThePlate("NewSunGem");
}

TEST_F(UnitProfileMenuTest, TheDevelopersStatsStandClearOfTheNameThePowerAndTheHold) {
    UseCheatingDeveloperBuild();
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    ASSERT_TRUE(Shown("StatsDebug"));

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const engine::Label& label = Required(Part("StatsDebug").GetComponent<engine::Label>());
    const Rect stats = ScreenRectOf(Part("StatsDebug"), camera);
    // The box must be at least as tall as the text wants to be, otherwise lines would run out of
    // it and over what stands below.
    EXPECT_GE(stats.height, label.PreferredLength(Axis::Vertical)) << "the box holds every line";
    for (const char* name : {"HeaderRow", "PowerPill", "HoldPill"}) {
        EXPECT_FALSE(stats.Overlaps(ScreenRectOf(Part(name), camera))) << name;
    }
}

TEST_F(UnitProfileMenuTest, TheRankOpensTheSpellThenTheAttack) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    struct Case {
        int rank;
        bool spell;
        bool attack;
    };
    for (const Case& row : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        // The rank is set in the record and the profile opened again, so each row of the table
        // starts from a fresh display.
        progression.Player().units.GetUnitProgress(bear)->rank = row.rank;
        Open(bear);
        EXPECT_EQ(menu->GetSpellSlot().unlocked, row.spell) << row.rank;
        EXPECT_EQ(menu->GetAttackSlot().unlocked, row.attack) << row.rank;
        // The progress row shows the level of an open ability; the caption says "Locked" otherwise.
        EXPECT_EQ(Shown("SpellUnlocked"), row.spell) << row.rank;
        EXPECT_EQ(Shown("AttackUnlocked"), row.attack) << row.rank;
        // Despite its name, this part shows while the spell is closed: it is the caption's place
        // and gives way to the progress row.
        EXPECT_EQ(Shown("SpellLevel"), !row.spell) << row.rank;
    }
}

TEST_F(UnitProfileMenuTest, ShowsAnIdolSlotOnlyForAnOwnedUnitAndMarksItOnlyWithACandidate) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Open(bear);
    // A unit that is not owned gets no idol slots at all, rather than two empty ones.
    EXPECT_TRUE(menu->GetIdolSlots().empty());
    EXPECT_FALSE(Shown("LeftIdolSlot"));

    Own(bear);
    Open(bear);
    ASSERT_EQ(menu->GetIdolSlots().size(), 2u);
    EXPECT_TRUE(Shown("LeftIdolSlot"));
    // A new player owns no idol: the empty slots carry no mark.
    for (const UnitProfileMenu::UnitCardIdolSlot& slot : menu->GetIdolSlots()) {
        EXPECT_EQ(slot.idol, nullptr);
        EXPECT_EQ(slot.effect, nullptr);
    }
    EXPECT_FALSE(Shown("Empty"));
}

TEST_F(UnitProfileMenuTest, ShowsOneHoldMarkerPerTurnOfHold) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    ASSERT_TRUE(bear->baseStats.has_value());
    const int hold = bear->baseStats->attackDelay;
    // Markers H0 to H5 exist and the first ones up to the hold are shown: a hold of 3 shows H0, H1
    // and H2 and hides H3, H4 and H5.
    for (int marker = 0; marker < 6; ++marker) {
        EXPECT_EQ(Shown("H" + std::to_string(marker)), marker < hold) << marker;
    }
}

TEST_F(UnitProfileMenuTest, TheStatsButtonExplainsThePageShown) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    Node& unitTip = Part("UnitStatsTip");
    Node& heroTip = Part("HeroStatsTip");

    Tap("StatsInfo");
    EXPECT_TRUE(Required(unitTip.FindDescendant("Bubble")).IsActiveInHierarchy());
    EXPECT_FALSE(Required(heroTip.FindDescendant("Bubble")).IsActiveInHierarchy());
    // The button works as a switch: the second tap closes the bubble that the first one opened.
    Tap("StatsInfo");
    EXPECT_FALSE(Required(unitTip.FindDescendant("Bubble")).IsActiveInHierarchy());
}

TEST_F(UnitProfileMenuTest, LoadsTheBackdropOfTheUnitsRarityAndLetsItGoOnClose) {
    const UnitTypeConfig* bear = Unit("unit_bear");
    Own(bear);
    Open(bear);
    for (int frame = 0; frame < 60 && menus->Menus().unitProfileSceneLoader.IsLoading(); ++frame) {
        Step();
    }
    // Epic and rare take the third and the fourth scene, in that order.
    static constexpr std::array<std::string_view, 7> kScenes = {
        "UnitBackground_Poor", "UnitBackground_Common",    "UnitBackground_Common",  "UnitBackground_Rare",
        "UnitBackground_Epic", "UnitBackground_Legendary", "UnitBackground_Mythical"};
    EXPECT_EQ(menus->Menus().unitProfileSceneLoader.LoadedScenePath(), kScenes[static_cast<size_t>(bear->rarity)]);

    Tap("Back");
    StepSeconds(1);
    // An empty path means that no backdrop scene is loaded any more.
    EXPECT_EQ(menus->Menus().unitProfileSceneLoader.LoadedScenePath(), "");
}

TEST(UnitProfileMenuIdolText, ListsEachHeroStatThatTheIdolChanges) {
    ItemConfig idol;
    idol.idol = IdolConfig{};
    UnitStats added;
    added.heroStats.maxMana = 3;
    added.heroStats.potency = -2;
    idol.idol->unitModifier = UnitModifierConfig{.addStats = UnitModiferStats{.stats = added}};

    std::string text = "Strength +5\n";
    // Appends to the text that is already there and writes a line for each hero stat that is not
    // zero: 3 becomes +3, -2 keeps its own sign, and the stats left at zero give no line.
    UnitProfileMenu::AddIdolHeroContributionStatText(idol, text);

    EXPECT_EQ(text, "Strength +5\nMana: +3\nPotency: -2\n");
}

/// A bear at rank 1, whose spell is open, with dust and gold for many levels.
class AbilityCardTest : public UnitProfileMenuTest {
protected:
    AbilityCardTest() {
        bear = Unit("unit_bear");
        Own(bear);
        // Rank 1 is what opens the spell and is set before the profile opens, so that the spell's
        // slot can be tapped from the start.
        progression.Player().units.GetUnitProgress(bear)->rank = 1;
        Give(progression.Content().standardItems.GetAbilityDust(bear->rarity), 10000);
        Give(Gold(), 1000000);
        Open(bear);
    }

    AbilityCard2& OpenSpell() {
        Tap("Spell");
        AbilityCard2* card = menu->GetAbilityCard();
        // An EXPECT and not an ASSERT, because an ASSERT can be used only in a function that
        // returns nothing.
        EXPECT_TRUE(card != nullptr && card->IsOpen());
        return *card;
    }
    void TapCard(AbilityCard2& card, const std::string& name) {
        // Searches the card's own nodes, since the card is a screen of its own and the profile's
        // Tap would not find its buttons.
        Node& node = Required(card.GetNode().FindDescendant(name));
        ASSERT_TRUE(node.IsActiveInHierarchy()) << name;
        Required(node.GetComponent<engine::Button>()).onClick();
        Step();
    }
    int SpellLevel() { return progression.Player().units.GetAbilityLevel(bear, UnitAbility::Spell); }

    const UnitTypeConfig* bear = nullptr;
};

TEST_F(AbilityCardTest, LevelsTheSpellUpOnceAndShowsTheNewLevel) {
    AbilityCard2& card = OpenSpell();
    const int level = SpellLevel();
    ASSERT_EQ(card.GetAbilityLevel(), level);
    const int dust = Owned(progression.Content().standardItems.GetAbilityDust(bear->rarity));

    TapCard(card, "LevelUpButton");
    // The sequence has begun within the tap, and four seconds later it must be over with the new
    // level shown.
    EXPECT_TRUE(card.InLevelUpSequence());
    StepSeconds(4);

    EXPECT_EQ(SpellLevel(), level + 1);
    EXPECT_EQ(card.GetAbilityLevel(), level + 1);
    EXPECT_EQ(Count("LEVEL_UP_UNIT_ABILITY"), 1);
    EXPECT_LT(Owned(progression.Content().standardItems.GetAbilityDust(bear->rarity)), dust);
    EXPECT_FALSE(card.InLevelUpSequence());
    EXPECT_EQ(card.ShownLevels().front(), level + 1);
}

TEST_F(AbilityCardTest, ALevelUpTheServiceRefusesChangesNothingOnTheCard) {
    // The next level needs a higher rank than the bear has: the card's own checks (dust and gold) pass.
    const int top = bear->GetMaxAbilityLevelForUnitRank(1);
    progression.progression->unitProgression->Cheat_SetAbilityLevel(bear->id, UnitAbility::Spell, top, false);
    menu->UpdateUnit(false, true);
    AbilityCard2& card = OpenSpell();
    const int gold = Owned(Gold());

    // Calls the handler directly, past whatever the card does to its button, so that the refusal
    // by the progression itself is what gets tested.
    card.OnRankUpButton();
    StepSeconds(3);

    EXPECT_EQ(SpellLevel(), top);
    EXPECT_EQ(card.GetAbilityLevel(), top);
    EXPECT_FALSE(card.InLevelUpSequence());
    EXPECT_EQ(Count("LEVEL_UP_UNIT_ABILITY"), 0);
    EXPECT_EQ(Owned(Gold()), gold);
    EXPECT_TRUE(Required(card.GetNode().FindDescendant("RankRequired")).IsActiveInHierarchy());
}

TEST_F(AbilityCardTest, TheTableShowsTheNextLevelsElevationsAndTheLast) {
    // The elevations are set in the shared sample content, so they are taken back at the end.
    // Index 7 is used, hence the check for at least 8 entries.
    auto& costs = const_cast<UnitTypeConfig&>(*bear).abilityLevelUpCosts;
    ASSERT_GE(costs.size(), 8u);
    costs[4].elevation = true;
    costs[7].elevation = true;
    progression.progression->unitProgression->Cheat_SetAbilityLevel(bear->id, UnitAbility::Spell, 0, false);
    menu->UpdateUnit(false, true);

    AbilityCard2& card = OpenSpell();

    const int last = static_cast<int>(bear->spellStatsLevels.size()) - 1;
    // From level 0 the table lists the current level and the next two, then the marked levels 4
    // and 7, and closes with the last level there is.
    EXPECT_EQ(card.ShownLevels(), (std::vector<int>{0, 1, 2, 4, 7, last}));
    costs[4].elevation = false;
    costs[7].elevation = false;
}

TEST_F(AbilityCardTest, ATappedCostItemOpensItsCardAndAControlTapInACheatingDeveloperBuildAddsWhatIsNeeded) {
    const ItemConfig* dust = progression.Content().standardItems.GetAbilityDust(bear->rarity);
    for (const bool cheating : {false, true}) {
        SCOPED_TRACE(cheating);
        if (cheating) {
            // The menus are built anew here, so the profile has to be opened again; the bear, its
            // rank and the dust are kept in the player's record.
            UseCheatingDeveloperBuild();
            Open(bear);
        }
        AbilityCard2& card = OpenSpell();
        ItemProgressElement* cost = nullptr;
        // Keeps the last visible cost that has an icon. That it is the dust follows from the check
        // further down, where the dust grows by the amount needed.
        for (ItemProgressElement* element : card.GetNode().GetComponentsInChildren<ItemProgressElement>()) {
            if (element->GetNode().IsActiveInHierarchy() && element->itemIcon) {
                cost = element;
            }
        }
        ASSERT_NE(cost, nullptr);
        const int owned = Owned(dust);
        const int needed = cost->CurrentAmountNeeded();
        ASSERT_GT(needed, 0);

        engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = true});
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        TestInput::Click(ScreenRectOf(cost->itemIcon->GetNode(), camera).Center());
        StepSeconds(0.5f);
        engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = false});

        ItemCard* itemCard = menus->Menus().GetItemCardPopupSimple(false);
        // The two builds answer the same tap in opposite ways: the plain one opens the item's card
        // and leaves the dust alone, the cheating one opens nothing and adds the amount needed.
        EXPECT_EQ(itemCard != nullptr && itemCard->IsOpen(), !cheating);
        EXPECT_EQ(Owned(dust), cheating ? owned + needed : owned);
        if (itemCard != nullptr && itemCard->IsOpen()) {
            // Closes the item card, so that the next round does not find it open.
            TestInput::PressKey(engine::KeyCode::Escape);
            StepSeconds(0.5f);
        }
    }
}

TEST_F(AbilityCardTest, BackClosesTheCardAndLeavesTheProfileOpen) {
    AbilityCard2& card = OpenSpell();

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();

    EXPECT_FALSE(card.IsOpen());
    EXPECT_TRUE(menu->IsOpen());
    // The profile did not report a closing, so the key was used up by the card.
    EXPECT_EQ(closes, 0);
}

/// The profile of an owned unit with another to page to, whose stat rows open their breakdowns by a tap.
class StatDetailsTest : public UnitProfileMenuTest {
protected:
    StatDetailsTest() {
        Own(bear);
        Own(landwight);
        // Two units in the list, so that a tap on Next can show whether the profile is free to use
        // again.
        Open(bear, {bear, landwight});
    }

    Vector2 CentreOf(const Node& node) const {
        return ScreenRectOf(node, Required(menus->Menus().menuCanvas.uiCamera.Get())).Center();
    }
    void Click(Vector2 point) {
        TestInput::Click(point);
        StepSeconds(0.2f);
    }
    /// Taps the details of the stat row of that name.
    StatDetailsTooltip& OpenDetails(const std::string& row) {
        // The row's own Details part is searched for below the row, as the stat rows share that
        // name for it.
        Click(CentreOf(Required(Part(row).FindDescendant("Details"))));
        return Required(menus->Menus().GetStatDetailsTooltip(false));
    }
    bool OnTheStack(const StatDetailsTooltip& tooltip) const {
        // Brings the stack up to date first, so that it already knows of what opened or closed
        // since the last frame.
        menus->Menus().modalManager.UpdateModalStack();
        const auto& stack = menus->Menus().modalManager.Stack();
        return std::ranges::any_of(stack, [&](const ModalManager::LayerStack& entry) {
            return entry.modal.Get() == tooltip.modalComponent.Get();
        });
    }

    const UnitTypeConfig* bear = Unit("unit_bear");
    const UnitTypeConfig* landwight = Unit("unit_landwight");
};

TEST_F(StatDetailsTest, ATappedStatShowsWhereItComesFromOverTheProfileAndATapBesideItClosesIt) {
    StatDetailsTooltip& tooltip = OpenDetails("Strength");

    ASSERT_TRUE(tooltip.IsOpen());
    EXPECT_TRUE(OnTheStack(tooltip));
    // The last entry of the stack is the topmost one, so the breakdown stands over the profile and
    // is the first to get the back key.
    EXPECT_EQ(menus->Menus().modalManager.Stack().back().modal.Get(), tooltip.modalComponent.Get());
    EXPECT_EQ(tooltip.header->Text(), "Strength");
    // A unit without idols or boosts owes its strength to its rank alone.
    const UnitConfig& shown = Required(menu->GetUnitConfig());
    // One row and no more: with idols or boosts there would be further rows, and the rank's value
    // would no longer be the whole strength.
    ASSERT_EQ(tooltip.rowsRoot->ChildCount(), 1);
    const auto& rank = Required(tooltip.rowsRoot->GetChild(0).GetComponent<StatListElement>());
    EXPECT_EQ(rank.nameText->Text(), "Rank " + std::to_string(shown.rank));
    EXPECT_EQ(rank.valueText->Text(),
              std::to_string(UnitCalculator::GetStatsWithoutIdolsAndBuffs(shown, UnitForm::Column).strength));
    // The rank's row shows the unit itself: its face on a tile, as it stands on the board.
    ASSERT_TRUE(rank.iconRoot->IsActive());
    const Node* face = rank.iconRoot->FindDescendant("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->IsActiveInHierarchy());

    // A tap on the tooltip itself keeps it; one beside it closes it and leaves the profile free to use.
    Click(CentreOf(tooltip.description->GetNode()));
    EXPECT_TRUE(tooltip.IsOpen());
    const Rect outside =
        ScreenRectOf(Required(tooltip.GetNode().Find("Outside")), Required(menus->Menus().menuCanvas.uiCamera.Get()));
    // A point 20 units in from the lower left corner of the area around the tooltip, far enough
    // from the bubble to count as beside it.
    Click(outside.Min() + Vector2{20, 20});
    EXPECT_FALSE(tooltip.IsOpen());
    EXPECT_FALSE(OnTheStack(tooltip));
    EXPECT_TRUE(menu->IsOpen());
    // A real click, which would be caught by the tooltip's outer area if that were still there.
    Click(CentreOf(Part("Next")));
    EXPECT_EQ(menu->GetUnit(), landwight);
    EXPECT_EQ(closes, 0);
}

TEST_F(StatDetailsTest, TheBackKeyAndTheCloseButtonCloseOnlyTheTooltipAndItGoesWithTheProfile) {
    StatDetailsTooltip& tooltip = OpenDetails("Critical");
    EXPECT_EQ(tooltip.header->Text(), "Critical hit chance");
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(tooltip.IsOpen());
    EXPECT_TRUE(menu->IsOpen());

    // The profile shows the breakdown that it kept, the unit's icon with it, after the last one let go of its own.
    OpenDetails("Block");
    // The reference from the first opening is used again: the breakdown is one object that each
    // stat fills anew.
    ASSERT_TRUE(tooltip.IsOpen());
    ASSERT_GE(tooltip.rowsRoot->ChildCount(), 1);
    EXPECT_NE(tooltip.rowsRoot->GetChild(0).FindDescendant("Face"), nullptr);
    Click(CentreOf(Required(tooltip.GetNode().FindDescendant("CloseButton"))));
    EXPECT_FALSE(tooltip.IsOpen());
    EXPECT_TRUE(menu->IsOpen());

    // Whatever takes the profile away takes its stat's breakdown with it.
    OpenDetails("Growth");
    ASSERT_TRUE(tooltip.IsOpen());
    // Switches the profile off without closing it, the hardest way for it to go, and the breakdown
    // still has to leave the screen and the stack.
    menu->GetNode().SetActive(false);
    Step();
    EXPECT_FALSE(tooltip.IsOpen());
    EXPECT_FALSE(OnTheStack(tooltip));
}

}  // namespace
}  // namespace grix
