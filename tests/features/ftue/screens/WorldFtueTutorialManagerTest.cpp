#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "base/Require.h"
#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/BlockScrollerOnTutorial.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreFreeChest.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StoreSectionStrategies.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/QuitPopup.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using State = WorldFtueTutorialManager::TutorialState;

/// One popup step; `forced` leaves out its close button, and `anchor` names the element that its highlight follows.
std::string Tutorial(const std::string& name, bool forced, const std::string& anchor = "") {
    return R"({"$type": "MetaTutorial", "modals": [{"name": ")" + name + R"(", "dialog": {"closeButton": )" +
           (forced ? "false" : "true") +
           R"(, "parts": [{"text": "tutorial/map/free_chest"}], "highlights": [{"size": "100 100")" +
           (anchor.empty() ? std::string() : R"(, "anchorToObject": ")" + anchor + R"(")") + "}]}}]}";
}

/// A new player of the sample game with the third creature just collected, on the map of a running client whose
/// world menu drives the director. The meta tutorials are the fixture's own.
class WorldFtueTutorialManagerTest : public testing::Test {
protected:
    WorldFtueTutorialManagerTest() {
        RegisterLogicTypes();
        engine::Assets::AddFile("test/ftue/collection.json", Tutorial("collection", true, "team-button"));
        engine::Assets::AddFile("test/ftue/free_chest_map.json", Tutorial("free_chest_map", true));
        engine::Assets::AddFile("test/ftue/free_chest_store.json", Tutorial("free_chest_store", false));
        engine::Assets::AddFile("test/ftue/guild_store.json", Tutorial("guild_menu_store", false));
        engine::Assets::AddFile("test/ftue/inspect_unit.json", Tutorial("inspect_unit", true));
        engine::Assets::AddFile("test/ftue/ability.json", Tutorial("ability", false));
        engine::Assets::AddFile("test/ftue/festival_started.json", Tutorial("festival_started", false));
        engine::Assets::AddFile("test/ftue/boss_arena_no_event.json", Tutorial("boss_arena_no_event", false));
        engine::Assets::AddFile("test/ftue/nowhere.json", Tutorial("nowhere", true, "no-such-element"));
        engine::Assets::AddFile("test/ftue/gear_to_hero.json", Tutorial("gear_to_hero", true));
        engine::Assets::AddFile("test/ftue/gear_to_slot.json", Tutorial("gear_to_slot", true));
        engine::Assets::AddFile("test/ftue/dust_offer.json", Tutorial("dust_offer", false));
        engine::Assets::AddFile("test/ftue/set.json", R"({"$type": "MetaTutorials",
            "goToCollectionTutorial": "@test/ftue/collection.json",
            "guildMenuStoreTutorial": "@test/ftue/guild_store.json",
            "collectionTutorial": "@test/ftue/inspect_unit.json",
            "abilityTutorial": "@test/ftue/ability.json",
            "festivalEventStartedTutorial": "@test/ftue/festival_started.json",
            "bossArenaMenuNoEventTutorial": "@test/ftue/boss_arena_no_event.json",
            "crusadeMenuTutorial": "@test/ftue/nowhere.json",
            "heroGearFirstItemTutorial_ToHeroProfile": "@test/ftue/gear_to_hero.json",
            "heroGearFirstItemTutorial_ToEquipMenu": "@test/ftue/gear_to_slot.json",
            "goToFreeChestTutorial": "@test/ftue/free_chest_map.json",
            "abilityDustSpecialOfferTutorial": "@test/ftue/dust_offer.json",
            "heroChallengeEnterChallenge": "@test/ftue/ability.json",
            "heroSpells_CraftOnSpellListCraftTutorial":
                "@content/tutorials/meta_tutorial_hero_spells_craft_on_spell_list_craft.json",
            "heroSpells_CraftOnSpellListSelectTutorial":
                "@content/tutorials/meta_tutorial_hero_spells_craft_on_spell_list_select.json",
            "freeChestTutorial": "@test/ftue/free_chest_store.json"})");
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("test/ftue/set.json");
        UserProgression& made = progression.Make();
        menus = std::make_unique<TestMenus>(made, MenuRootServices{}, &progression.Test().settings);
        Record().units.AddUnit(&Required(progression.Content().standardUnits.thirdUnit), false, false);
        shell = &Required(menus->Menus().WorldMenu());
        shell->Show(nullptr);
        shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    }

    ~WorldFtueTutorialManagerTest() override { ForceNavigation::Clear(); }

    UserProgressionData& Record() { return progression.progression->userProgressionData; }
    WorldFtueTutorialManager& Director() { return Required(shell->GetWorldFtueTutorialManager()); }

    /// A list on the screen that scrolls, under the scroll blocker, and the screen's back button, which the blocker
    /// holds too; the screen shown.
    struct BlockedList {
        engine::ScrollView& scroller;
        Node& back;
    };
    BlockedList ListUnderTheScrollBlocker(Node& screen) {
        Node& list = Node::Create("List", &screen);
        list.GetOrAddComponent<RectTransform>().SetSizeDelta({300, 400});
        Node& entries = Node::Create("Entries", &list);
        entries.GetOrAddComponent<RectTransform>().SetSizeDelta({300, 900});
        engine::ScrollView& scroller = list.AddComponent<engine::ScrollView>();
        Node& back = Node::Create("BackButton", &screen);
        BlockScrollerOnTutorial& blocker = list.AddComponent<BlockScrollerOnTutorial>();
        blocker.scroller = &scroller;
        blocker.Init(menus->Menus(), &back);
        screen.SetActive(true);
        return {scroller, back};
    }

    /// The steps reported to the back end, in order.
    std::vector<std::string> StepsSent() const {
        std::vector<std::string> steps;
        for (const GameEvent* event : progression.Sent()) {
            if (event->gameEventType == "COMPLETE_FTUE_STEP") {
                steps.push_back(JsonValue::Parse(event->eventData.text).Find("ftueStep")->AsText());
            }
        }
        return steps;
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
};

TEST_F(WorldFtueTutorialManagerTest, DuringAForcedTutorialABackKeyAScreenTookDoesNotAlsoAskToLeave) {
    Step();
    ASSERT_TRUE(Director().IsShowingForcedActionTutorial());
    SettingsMenu& settings = Required(menus->Menus().GetSettingsMenu());
    settings.Show({});
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(settings.IsOpen());

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);

    EXPECT_FALSE(settings.IsOpen());
    QuitPopup* quit = menus->Menus().GetQuitPopup(false);
    EXPECT_TRUE(quit == nullptr || !quit->IsOpen()) << "the press closed the settings and nothing else";

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    quit = menus->Menus().GetQuitPopup(false);
    EXPECT_TRUE(quit != nullptr && quit->IsOpen()) << "a press no screen takes still asks";
}

// The map's lessons light a button of the shell by its name; on a screen with a notch above and a bar below, the
// spotlight stands on the button's middle, measured where the popup stands.
TEST_F(WorldFtueTutorialManagerTest, ALessonsSpotlightStandsOnTheButtonThatItNames) {
    menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 40}, {0, -70});
    for (int frame = 0; frame < 60; ++frame) {
        Step();
    }
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingCollectionTutorial);
    const Node& button = shell->teamButton->GetNode();
    const engine::Camera& camera = Required(Required(button.GetComponentInParent<engine::Canvas>()).FindCamera());
    const Vector2 target = ScreenRectOf(button, camera).Center();
    const Node& hole =
        Required(Required(Director().GetCurrentTutorial()->GetScreen()).GetNode().FindDescendant("Hole1"));
    ASSERT_TRUE(hole.IsActiveInHierarchy());
    const Rect lit = ScreenRectOf(hole, camera);
    EXPECT_NEAR(lit.Center().x, target.x, 1);
    EXPECT_NEAR(lit.Center().y, target.y, 1);
}

TEST_F(WorldFtueTutorialManagerTest, TheCollectionComesFirstAndHoldsThePassAlone) {
    Step();

    // The gear of the content's default set, which every new player holds, is no first gear item to point at.

    EXPECT_EQ(Director().GetTutorialState(), State::ShowingCollectionTutorial);
    const BasicPopupContainer* popup = Director().GetCurrentTutorial();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Director().IsShowingForcedActionTutorial()) << "only the team button may be tapped";
    Step();
    EXPECT_EQ(Director().GetCurrentTutorial(), popup) << "the free chest, also due, waits for the next pass";

    Director().ShowTeam();
    EXPECT_FALSE(Director().IsShowingTutorial());
}

TEST_F(WorldFtueTutorialManagerTest, TheNewCreaturesAbilityEndsTheCollectionTutorialAndTheMapGoesOnToTheFreeChest) {
    BindToSampleLooks(progression.Content());
    const UnitTypeConfig& third = Required(progression.Content().standardUnits.thirdUnit);
    Step();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingCollectionTutorial);

    // The team button: the collection opens with its own tutorial, which asks for the new creature.
    shell->ShowTeam();
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(Director().IsShowingTutorial()) << "the map's part ends as the collection opens";
    CollectionMenu& collection = Required(Required(menus->Menus().MainNavigationMenus()).GetTeamMenu());
    ASSERT_TRUE(collection.IsOpen());
    EXPECT_TRUE(collection.IsShowingForcedActionTutorial());

    // The creature's profile teaches its ability; once that is read, the collection tutorial is done.
    collection.OpenUnit(&third, nullptr, false);
    engine::FrameLoop::StepSeconds(1);
    const UnitProfileMenu& profile = Required(menus->Menus().GetUnitProfileMenu(false));
    ASSERT_TRUE(profile.IsOpen());
    ASSERT_NE(profile.GetAbilityTutorialPopup(), nullptr);
    EXPECT_FALSE(Record().ftue.IsStepCompleted(FtueStep::CollectionTutorial));
    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::CollectionTutorial));
    EXPECT_TRUE(progression.progression->ftueProgression->SlotThirdUnit())
        << "the creature is not in the line-up yet: the pre-game screen asks for it";

    // Back on the map the collection is not asked for again: the free chest is next.
    shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_EQ(Director().GetTutorialState(), State::ShowingGoToFreeChestTutorial);
    const std::vector<std::string> sent = StepsSent();
    EXPECT_EQ(std::ranges::count(sent, "CollectionTutorial"), 1);
}

TEST_F(WorldFtueTutorialManagerTest, TheFreeChestLeadsFromTheMapIntoTheStoreAndIsReportedOnce) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Step();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGoToFreeChestTutorial);

    Director().ShowStore(true);
    EXPECT_FALSE(Director().IsShowingTutorial());
    EXPECT_EQ(StepsSent(), std::vector<std::string>{"FreeChestTutorial"});

    ASSERT_TRUE(Director().TryShowFreeChestStoreTutorial());
    EXPECT_EQ(Director().GetTutorialState(), State::ShowingFreeChestTutorial);
    EXPECT_TRUE(Director().IsShowingFreeChestTutorial());
    EXPECT_FALSE(Director().TryShowFreeChestStoreTutorial()) << "one tutorial at a time";

    // The purchase ends it even when it failed.
    EXPECT_TRUE(Director().TryCompleteFreeChestStoreTutorial());
    EXPECT_FALSE(Director().IsShowingTutorial());
    EXPECT_EQ(StepsSent(), (std::vector<std::string>{"FreeChestTutorial", "FreeChestTutorialStore"}));
    EXPECT_FALSE(Director().TryCompleteFreeChestStoreTutorial());
}

/// The store's free chest, in the section that the free chests' strategy fills; none before the store shows it.
StoreFreeChest* FreeChestOf(const StoreMenu& store) {
    for (const auto& [id, tab] : store.GetTabVisuals()) {
        for (const auto& section : tab.sectionVisuals) {
            if (auto* strategy = dynamic_cast<FreeChestsSectionStrategy*>(section.strategy.get())) {
                return strategy->GetSection();
            }
        }
    }
    return nullptr;
}

TEST_F(WorldFtueTutorialManagerTest, OnlineTheFreeChestIsOpenedFromTheStoreOnceAndEndsItsTutorialEvenWhenRefused) {
    progression.Test().settings.SetAlwaysReportOnline(true);
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Step();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGoToFreeChestTutorial);

    // The store button: the store points at its free chest.
    shell->ShowStore({}, true);
    engine::FrameLoop::StepSeconds(0.5f);
    StoreMenu& store = Required(menus->Menus().GetStoreMenu(false));
    ASSERT_TRUE(store.IsOpen());
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingFreeChestTutorial);
    StoreFreeChest& chest = Required(FreeChestOf(store));
    const std::shared_ptr<const Product> product = chest.GetProduct();
    ASSERT_NE(product, nullptr);
    const auto stored = [this, &product] {
        return Record().store.GetNumCurrentBufferedActivations(product.get(), TimeManager::ServerTimeUtc());
    };
    const int stock = stored();
    ASSERT_GT(stock, 0);

    EXPECT_EQ(StepsSent(), std::vector<std::string>{"FreeChestTutorial"});

    // The back end turns the first opening down: the tutorial ends all the same, and the chest is still there.
    progression.services.backEnd.SetFailure("PURCHASE_PRODUCT_3", "NOT_ALLOWED");
    TestLog::ExpectError("NOT_ALLOWED");
    chest.Button_OnClick();
    progression.services.Run([&store] { return store.IsPurchaseComplete(); });
    EXPECT_FALSE(Director().IsShowingTutorial());
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::FreeChestTutorialStore));
    EXPECT_EQ(stored(), stock) << "a refused opening takes no chest";

    progression.services.backEnd.ClearFailure("PURCHASE_PRODUCT_3");
    chest.Button_OnClick();
    progression.services.Run([&store] { return store.IsPurchaseComplete(); });
    EXPECT_EQ(stored(), stock - 1) << "the chest was opened once";
    EXPECT_FALSE(Director().IsShowingTutorial()) << "nothing of the tutorial comes back";
}

TEST_F(WorldFtueTutorialManagerTest, AfterARestartNothingRepeats) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Step();
    Director().ShowStore(true);
    ASSERT_TRUE(Director().TryShowFreeChestStoreTutorial());
    Director().TryCompleteFreeChestStoreTutorial();

    WorldFtueTutorialManager restarted(menus->Menus(), progression.progression->universe,
                                       progression.progression->gameConfig, *progression.progression,
                                       progression.Test().settings, menus->Menus().menuSetup, nullptr, nullptr);
    restarted.Update();
    EXPECT_FALSE(restarted.IsShowingTutorial());
    EXPECT_FALSE(restarted.TryShowFreeChestStoreTutorial());
    EXPECT_EQ(StepsSent().size(), 2u);
}

TEST_F(WorldFtueTutorialManagerTest, ATutorialWhoseGoalIsReachedElsewhereEndsAfterTheNextSynchronisation) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Step();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGoToFreeChestTutorial);

    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    GlobalEvents::GameStateSynced();

    EXPECT_FALSE(Director().IsShowingTutorial());
    EXPECT_EQ(Director().GetCurrentTutorial(), nullptr);
}

TEST_F(WorldFtueTutorialManagerTest, OnlyTheAllowedLocationMayBeTappedWhileATutorialRestrictsTheMap) {
    const LocationConfig& allowed = Required(progression.Content().standardLocations.secondLocation);
    const LocationConfig& other = Required(progression.Content().standardLocations.firstLocation);
    EXPECT_FALSE(Director().IsInputBlockedByTutorial());

    Director().ShowTutorial(
        State::ShowingAtRainbowEventLocationTutorial,
        engine::Assets::Load<MetaTutorial>("test/ftue/free_chest_map.json"), "test", [] {}, {}, {}, &allowed);
    EXPECT_TRUE(Director().IsInputBlockedByTutorial());
    EXPECT_TRUE(Director().CanClickLocation(&allowed));
    EXPECT_FALSE(Director().CanClickLocation(&other));

    Director().CompleteCurrentTutorial();
    EXPECT_FALSE(Director().IsInputBlockedByTutorial());
    EXPECT_FALSE(Director().CanClickLocation(&allowed));
}

// A lesson that points at a place and is closed by its OK, as the rift's news that waits for the player to follow
// its pointer, leaves the map's places to the player: nothing on the screen would say why a tap was held.
TEST_F(WorldFtueTutorialManagerTest, ALessonClosedByItsOkHoldsNoTapOnTheMapThoughItWaitsForItsPlace) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Step();
    ASSERT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    const LocationConfig& allowed = Required(progression.Content().standardLocations.secondLocation);
    Director().ShowTutorial(
        State::ShowingAtRainbowEventLocationTutorial,
        engine::Assets::Load<MetaTutorial>("test/ftue/free_chest_store.json"), "test", [] {}, {}, {}, &allowed);
    engine::FrameLoop::StepSeconds(0.5f);
    ASSERT_TRUE(Director().IsInputBlockedByTutorial()) << "while its popup stands, only its place answers";
    const TutorialPopupPopup& panel = *Required(Director().GetCurrentTutorial()->GetTutorialPopup()).Popups().at(0);
    const Node& close = panel.closeButton->GetNode();
    ASSERT_TRUE(close.IsActiveInHierarchy());

    const engine::Camera& camera = Required(Required(close.GetComponentInParent<engine::Canvas>()).FindCamera());
    TestInput::Click(ScreenRectOf(close, camera).Center());
    engine::FrameLoop::StepSeconds(1);
    EXPECT_EQ(Director().GetTutorialState(), State::ShowingAtRainbowEventLocationTutorial) << "it still waits";
    EXPECT_FALSE(Director().IsShowingTutorialPopup());
    EXPECT_FALSE(Director().IsInputBlockedByTutorial()) << "the other places answer again";
}

TEST_F(WorldFtueTutorialManagerTest, ATutorialWithNothingToShowEndsAtOnceAndFreesTheDirector) {
    bool closed = false;
    Director().ShowTutorial(State::ShowingCrusadeMenuTutorial, nullptr, "missing", [&] {
        closed = true;
        Director().CompleteCurrentTutorial();
    });

    EXPECT_TRUE(closed);
    EXPECT_FALSE(Director().IsShowingTutorial());
    Step();
    EXPECT_EQ(Director().GetTutorialState(), State::ShowingCollectionTutorial) << "the next one follows";
}

TEST_F(WorldFtueTutorialManagerTest, ATutorialWithNothingToShowThatIsAskedForAgainMakesNoPopupAgain) {
    // As a guide whose reasons hold until its own later steps: asked for again in each frame.
    const auto warnings = [] {
        const std::vector<std::string> lines = TestLog::Lines(TestLog::Level::Warning);
        return std::ranges::count_if(lines, [](const std::string& line) {
            return line.find("has no popup at step") != std::string::npos ||
                   line.find("again_and_again has no designed popup") != std::string::npos;
        });
    };
    const auto before = warnings();
    int closed = 0;
    for (int frame = 0; frame < 3; ++frame) {
        Director().ShowTutorial(State::ShowingHeroSpells_CraftOnPreGame, nullptr, "again_and_again", [&] { ++closed; });
        EXPECT_FALSE(Director().IsShowingTutorial()) << "frame " << frame;
        EXPECT_EQ(Director().GetCurrentTutorial(), nullptr) << "frame " << frame;
    }

    EXPECT_EQ(closed, 3) << "each ends as the first did";
    EXPECT_EQ(warnings() - before, 2) << "the director's and the container's warning, once";
}

TEST_F(WorldFtueTutorialManagerTest, AListUnderTheScrollBlockerStandsStillAndItsBackButtonHidesWhileATutorialShows) {
    Node& screen = menus->AddScreen("ModeOverview").GetNode();
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    auto [scroller, back] = ListUnderTheScrollBlocker(screen);

    Step();
    Step();
    ASSERT_TRUE(Director().IsShowingTutorial());
    EXPECT_FALSE(scroller.IsEnabled());
    EXPECT_FALSE(back.IsActive());

    Director().ShowTeam();
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Step();
    ASSERT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    EXPECT_TRUE(scroller.IsEnabled()) << "it scrolls again as soon as the tutorial closes";
    EXPECT_TRUE(back.IsActive());
}

// A tutorial whose popup has closed and whose step waits for the player's move elsewhere lights nothing on a mode's
// screen: its list scrolls and its back button shows, where they stayed held until that move.
TEST_F(WorldFtueTutorialManagerTest, AListUnderTheScrollBlockerIsFreeOnceTheTutorialsPopupHasClosed) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Record().items.AddItem(progression.Content().standardItems.guildCurrency, 10);
    auto [scroller, back] = ListUnderTheScrollBlocker(menus->AddScreen("FestivalGrounds").GetNode());
    Step();
    ASSERT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    ViewSemaphore guildMenu;
    Director().TryShowGuildStoreTutorial(&guildMenu);
    Step();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGuildMenuStoreTutorial);
    EXPECT_FALSE(scroller.IsEnabled());
    EXPECT_FALSE(back.IsActive());

    Director().GetCurrentTutorial()->CloseAndTrack();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGuildMenuStoreTutorial) << "its step waits for the store";
    EXPECT_TRUE(scroller.IsEnabled());
    EXPECT_TRUE(back.IsActive());
}

TEST_F(WorldFtueTutorialManagerTest, TheGuildStoreTutorialStaysAfterItsPopupClosesUntilTheCoinStoreOpens) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Record().items.AddItem(progression.Content().standardItems.guildCurrency, 10);
    Step();
    ASSERT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    ViewSemaphore guildMenu;
    Director().TryShowGuildStoreTutorial(&guildMenu);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGuildMenuStoreTutorial);
    Director().GetCurrentTutorial()->CloseAndTrack();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingGuildMenuStoreTutorial);
    EXPECT_FALSE(Record().ftue.IsStepCompleted(FtueStep::GuildMenuStoreTutorialShown));

    Required(MenuOf(menus->Menus().gameModeStorePopup, true))
        .Show(GameMode::GuildBoss, "game_mode_store_guild_epic", nullptr);
    engine::FrameLoop::StepSeconds(0.5f);

    EXPECT_NE(Director().GetTutorialState(), State::ShowingGuildMenuStoreTutorial);
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::GuildMenuStoreTutorialShown));
    EXPECT_EQ(StepsSent(), std::vector<std::string>{"GuildMenuStoreTutorialShown"});
}

// The map's free offer of ability dust, shown with its lesson once the hero reaches the treasure caves, can be left
// by a mouse as by the back key: its close ends the lesson with it, and neither comes back in the same run. A tap
// beside it does nothing.
TEST_F(WorldFtueTutorialManagerTest, TheDustOfferIsLeftByItsCloseAndItsLessonGoesWithIt) {
    // The safe area fills the screen, as the menu canvas's does.
    menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>();
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    const LocationConfig& caves = Required(progression.Content().standardLocations.treasureCaves);
    Record().hero.level = std::max(Record().hero.level, caves.unlockCriteria ? caves.unlockCriteria->minHeroLevel : 1);
    const std::shared_ptr<const Product>& product = progression.Content().standardProducts.abilityDustSpecialOffer;
    ASSERT_TRUE(progression.progression->ftueProgression->ShowDustOffer());
    engine::FrameLoop::StepSeconds(1);
    SpecialOfferPopup& offer = Required(menus->Menus().GetSpecialOfferPopup(false));
    ASSERT_TRUE(offer.IsOpen());
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingAbilityDustSpecialOffer);
    // The lesson's OK, as a player taps it first.
    Director().GetCurrentTutorial()->CloseAndTrack();
    engine::FrameLoop::StepSeconds(1);

    // A tap outside the offer, on its shade, neither closes it nor reaches the screen under it: an offer that a lesson
    // shows is left only by its close, a purchase or the back key.
    const Node& panel = Required(offer.GetNode().FindDescendant("OfferPanel"));
    const engine::Camera& camera = Required(Required(panel.GetComponentInParent<engine::Canvas>()).FindCamera());
    const Rect shown = ScreenRectOf(panel, camera);
    const float outside =
        shown.y > 60 ? shown.y / 2 : (shown.Max().y + static_cast<float>(engine::Screen::Height())) / 2;
    const ModalManager::LayerStack* top = menus->Menus().modalManager.GetTopVisible();
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast({shown.Center().x, outside});
    ASSERT_FALSE(hits.empty()) << "a tap at " << shown.Center().x << " " << outside << " meets nothing";
    ASSERT_NE(hits.front().graphic, nullptr);
    EXPECT_TRUE(hits.front().graphic->GetNode().IsChildOf(offer.GetNode())) << "the offer's shade takes it";
    TestInput::Click({shown.Center().x, outside});
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(offer.IsOpen()) << "a tap outside leaves the offer up";
    EXPECT_EQ(menus->Menus().modalManager.GetTopVisible(), top) << "and opens nothing";
    EXPECT_EQ(Record().store.GetStock(product), 1);

    const Node& close = Required(offer.GetNode().FindDescendant("CloseButton"));
    ASSERT_TRUE(close.IsActiveInHierarchy()) << "a mouse has no other way out";
    Required(close.GetComponent<engine::Button>()).onClick();
    engine::FrameLoop::StepSeconds(1);

    EXPECT_FALSE(offer.IsOpen());
    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    EXPECT_EQ(Record().store.GetStock(product), 1) << "closed, not taken";
    engine::FrameLoop::StepSeconds(2);
    EXPECT_FALSE(offer.IsOpen()) << "not offered again in the same run";
    EXPECT_NE(Director().GetTutorialState(), State::ShowingAbilityDustSpecialOffer);
}

// The map's free offer of the Sunspear's next level, which comes by itself as the attunement grows, carries the same
// close as the dust's: closed untaken, it stays away until the next battle ends, and then stands again.
TEST_F(WorldFtueTutorialManagerTest, TheHeroSpellOfferIsLeftByItsCloseUntilTheNextBattle) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    const std::shared_ptr<const Product>& product =
        progression.Content().standardProducts.freeHeroSpellSunspearUpgradeOffer;
    Record().heroSpells.attunementLevel = 2;
    ASSERT_TRUE(progression.progression->ftueProgression->ShowHeroSpellFreeUpgradeOffer());
    engine::FrameLoop::StepSeconds(1);
    SpecialOfferPopup& offer = Required(menus->Menus().GetSpecialOfferPopup(false));
    ASSERT_TRUE(offer.IsOpen());
    const Node& close = Required(offer.GetNode().FindDescendant("CloseButton"));
    ASSERT_TRUE(close.IsActiveInHierarchy()) << "a mouse has no other way out";
    Required(close.GetComponent<engine::Button>()).onClick();
    engine::FrameLoop::StepSeconds(2);
    EXPECT_FALSE(offer.IsOpen()) << "not offered again before the next battle";
    EXPECT_EQ(Record().store.GetStock(product), 1) << "closed, not taken";

    progression.progression->encounterProgression->onEncounterCompleted(std::make_shared<Encounter>(),
                                                                        EncounterEndData{}, false);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_TRUE(offer.IsOpen()) << "offered again once a battle has ended";
}

// A step that must be passed by a tap on an element that its screen does not have would hold the screen for good: it
// is told of as a fault of its design, and offers its close, which ends it.
TEST_F(WorldFtueTutorialManagerTest, AForcedStepWhoseElementIsMissingIsLoggedAndEndsByATapOnItsClose) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Step();
    ASSERT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    Director().TryShowCrusadeMenuTutorial();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingCrusadeMenuTutorial);
    const TutorialPopupPopup& panel = *Required(Director().GetCurrentTutorial()->GetTutorialPopup()).Popups().at(0);
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_FALSE(panel.closeButton->GetNode().IsActiveInHierarchy()) << "a screen may name its element late";

    TestLog::ExpectError("The tutorial nowhere points at no-such-element at step 0, which its screen does not show");
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(Director().GetCurrentTutorial()->IsMissingAnchor());
    const Node& close = panel.closeButton->GetNode();
    ASSERT_TRUE(close.IsActiveInHierarchy());

    const engine::Camera& camera = Required(Required(close.GetComponentInParent<engine::Canvas>()).FindCamera());
    TestInput::Click(ScreenRectOf(close, camera).Center());
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::CrusadeMenuTutorialShown));
}

// The rank-up lesson's steps on the creature profile and its spell card wait for the player's taps there; a player who
// closes the screen that a step stands on has left the lesson, which does not stay over the screen under it holding
// its back key and its list. It waits for the player's next battle.
TEST_F(WorldFtueTutorialManagerTest, TheRankUpLessonGoesWithTheProfileOrTheSpellCardThatItsStepStandsOn) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    BindToSampleLooks(progression.Content());
    const UnitTypeConfig* unit = &Required(progression.Content().GetUnit("unit_landwight"));
    UnitProfileMenu& profile = Required(menus->Menus().GetUnitProfileMenu());
    const MetaTutorial* withClose = engine::Assets::Load<MetaTutorial>("test/ftue/ability.json");
    const MetaTutorial* forced = engine::Assets::Load<MetaTutorial>("test/ftue/inspect_unit.json");
    // The profile of a creature of the team screen, as the collection opens it.
    shell->ShowTeam();
    engine::FrameLoop::StepSeconds(1);
    const auto open = [&] {
        profile.Show(unit, nullptr, {}, false, nullptr);
        engine::FrameLoop::StepSeconds(1);
        ASSERT_TRUE(profile.IsOpen());
    };

    // The profile's step, its OK tapped: the player goes back instead of tapping Spell.
    open();
    Director().ShowTutorial(State::ShowingCanRankUpAbilityOnUnitProfileTutorial, withClose,
                            "can_rank_up_ability_on_unit_profile");
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingCanRankUpAbilityOnUnitProfileTutorial);
    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(profile.IsOpen()) << "the back key pressed the step's OK";
    EXPECT_EQ(Director().GetTutorialState(), State::ShowingCanRankUpAbilityOnUnitProfileTutorial)
        << "it waits for Spell";
    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(profile.IsOpen());
    EXPECT_TRUE(Required(Required(menus->Menus().MainNavigationMenus()).GetTeamMenu()).IsOpen());
    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());

    // The spell card's step that points at its rank-up: the card is closed instead.
    open();
    profile.OnSpellButton();
    engine::FrameLoop::StepSeconds(1);
    AbilityCard2& card = Required(profile.GetAbilityCard());
    ASSERT_TRUE(profile.IsAbilityCardOpen());
    Director().ShowTutorial(State::ShowingCanRankUpAbilityOnAbilityCardTutorial, forced,
                            "can_rank_up_ability_on_ability_card");
    if (card.rankUpButtonHighlight) {
        card.rankUpButtonHighlight->SetActive(true);
    }
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingCanRankUpAbilityOnAbilityCardTutorial);
    card.closeButton->onClick();
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(profile.IsAbilityCardOpen());
    EXPECT_TRUE(profile.IsOpen());
    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    if (card.rankUpButtonHighlight) {
        EXPECT_FALSE(card.rankUpButtonHighlight->IsActive()) << "the rank-up's own glow goes with the lesson";
    }
    EXPECT_FALSE(Record().ftue.IsStepCompleted(FtueStep::CanRankUpAbilityShown)) << "left, not done";
}

/// A player past the map's first lessons who has just won a piece of gear, which the first gear lesson points at.
class FirstGearLessonTest : public WorldFtueTutorialManagerTest {
protected:
    FirstGearLessonTest() {
        BindToSampleLooks(progression.Content());
        Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
        Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
        const std::string& defaultSet = Required(progression.Content().equipmentConfig).defaultDesignedSetId;
        for (const ItemConfig* item : progression.Content().GetItemsOfType(ItemType::Equipment)) {
            if (item->equipment && item->equipment->set != nullptr && item->equipment->set->id != defaultSet) {
                Record().items.AddItem(item, 1);
                break;
            }
        }
    }

    bool MapShows() const { return Required(menus->Menus().MainNavigationMenus()).IsOnMap(); }
    CollectionMenu& Team() { return Required(Required(menus->Menus().MainNavigationMenus()).GetTeamMenu()); }
};

// The lesson's steps point the way without holding the screen they stand on: the back key and the shell's bottom bar
// lead elsewhere as ever, the lesson goes with the screen it stood on, and it does not come back on the map the
// player went to; it waits for their next battle, or the next start of the game.
TEST_F(FirstGearLessonTest, APlayerLeavesItsStepsByTheBackKeyAndTheBottomBarAndItDoesNotFollowThem) {
    // Over the team screen: the back key goes to the map.
    shell->ShowTeam();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(Team().IsOpen());
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu);
    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(Team().IsOpen()) << "the back key leaves the team screen";
    EXPECT_TRUE(MapShows());
    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    engine::FrameLoop::StepSeconds(2);
    EXPECT_FALSE(Director().IsShowingTutorial()) << "it waits: " << EnumName(Director().GetTutorialState());

    // Started again, the game shows it over the map, and the bottom bar's Team still opens the team screen.
    WorldFtueTutorialManager again(menus->Menus(), progression.progression->universe,
                                   progression.progression->gameConfig, *progression.progression,
                                   progression.Test().settings, menus->Menus().menuSetup, nullptr, nullptr);
    again.Update();
    ASSERT_EQ(again.GetTutorialState(), State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu);
    Step();
    // Nothing of the lesson takes the tap on the bar, which the shell's button then has: its spotlight's panes
    // around the light are off.
    const Node& lessonScreen = Required(again.GetCurrentTutorial()->GetScreen()).GetNode();
    for (const char* panes : {"BlockAbove", "BlockBelow", "BlockLeft", "BlockRight"}) {
        EXPECT_FALSE(Required(lessonScreen.FindDescendant(panes)).IsActiveInHierarchy()) << panes;
    }
    shell->teamButton->onDown();
    shell->teamButton->onUp();
    for (int frame = 0; frame < 60; ++frame) {
        again.Update();
        Step();
    }
    EXPECT_TRUE(Team().IsOpen()) << "the tap on the bottom bar reached its button";
    EXPECT_FALSE(again.IsShowingTutorial()) << EnumName(again.GetTutorialState());
    EXPECT_FALSE(Record().ftue.IsStepCompleted(FtueStep::HeroGear_FirstItemTutorialShown)) << "left, not done";
}

// The profile's step points at the slot of the new piece; the back key closes the profile all the same.
TEST_F(FirstGearLessonTest, TheBackKeyClosesTheHeroProfileUnderItsStep) {
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu);
    Required(menus->Menus().MainNavigationMenus()).ToHeroProfile();
    engine::FrameLoop::StepSeconds(1);
    const HeroProfileMenu& profile = Required(menus->Menus().GetHeroProfileMenu(false));
    ASSERT_TRUE(profile.IsOpen());
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingHeroGearFirstItemTutorial_ToEquipMenu);

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);

    EXPECT_FALSE(profile.IsOpen()) << "the back key leaves the profile";
    EXPECT_FALSE(Director().IsShowingTutorial())
        << "no step points at a slot that is not there: " << EnumName(Director().GetTutorialState());
}

// The picker that the slot's tap opens holds the new piece only when it is the piece's slot's: a picker of another slot
// has nothing for the next step to light, which would stand on whatever lies in the middle of the screen.
TEST_F(FirstGearLessonTest, APickerOfAnotherSlotThanTheNewPiecesEndsTheStepsOverIt) {
    engine::FrameLoop::StepSeconds(1);
    Required(menus->Menus().MainNavigationMenus()).ToHeroProfile();
    engine::FrameLoop::StepSeconds(1);
    HeroProfileMenu& profile = Required(menus->Menus().GetHeroProfileMenu(false));
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingHeroGearFirstItemTutorial_ToEquipMenu);
    const ItemConfig* piece = nullptr;
    ASSERT_TRUE(Required(progression.progression->ftueProgression).ShowHeroGearFirstItemTutorial(piece));
    const EquipmentSlot other =
        piece->equipment->slot == EquipmentSlot::Shoulder ? EquipmentSlot::Head : EquipmentSlot::Shoulder;

    profile.OnEquipmentSlotPressed(nullptr, other, {});
    engine::FrameLoop::StepSeconds(1);

    const EquipmentItemsMenu* picker = MenuOf(menus->Menus().equipmentItemsMenu, false);
    ASSERT_TRUE(picker != nullptr && picker->IsOpen());
    EXPECT_NE(Director().GetTutorialState(), State::ShowingHeroGearFirstItemTutorial_SelectItem)
        << "no step stands over the picker of another slot";
    EXPECT_FALSE(Record().ftue.IsStepCompleted(FtueStep::HeroGear_FirstItemTutorialShown));
}

// A step that its screen lights by code, as the profile lights the new piece's slot, offers its close once what it
// lights has gone from the screen, as a step that names a missing element does: it never holds the screen.
TEST_F(FirstGearLessonTest, AStepLitByItsScreenWhoseElementHasGoneOffersItsClose) {
    engine::FrameLoop::StepSeconds(1);
    Required(menus->Menus().MainNavigationMenus()).ToHeroProfile();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingHeroGearFirstItemTutorial_ToEquipMenu);
    const auto close = [this] {
        const TutorialPopup& popup = Required(Required(Director().GetCurrentTutorial()).GetTutorialPopup());
        return popup.Popups().back()->closeButton->GetNode().IsActiveInHierarchy();
    };
    EXPECT_FALSE(close()) << "the step asks for the slot's tap";
    const ItemConfig* piece = nullptr;
    ASSERT_TRUE(Required(progression.progression->ftueProgression).ShowHeroGearFirstItemTutorial(piece));
    const HeroProfileMenu& profile = Required(menus->Menus().GetHeroProfileMenu(false));
    Node& slot = const_cast<Node&>(Required(profile.GetEquipmentSlotNode(piece->equipment->slot)));

    slot.SetActive(false);
    engine::FrameLoop::StepSeconds(1.5f);

    EXPECT_TRUE(Director().GetCurrentTutorial()->IsMissingAnchor());
    EXPECT_TRUE(close()) << "its close is offered";
    slot.SetActive(true);
}

// The craft lesson's step on the spellbook asks for a craft: closed by its OK with nothing crafted, it is over, and no
// word of well done and of the equip follows for a craft that was never made.
TEST_F(WorldFtueTutorialManagerTest, TheCraftLessonClosedWithoutACraftSaysNoWellDone) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Step();
    ASSERT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    Director().ShowTutorial(State::ShowingHeroSpells_CraftOnPreGame,
                            engine::Assets::Load<MetaTutorial>("test/ftue/ability.json"), "craft_on_pregame");
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingHeroSpells_CraftOnPreGame);
    Required(menus->Menus().GetSpellSlotEquipAndCraftView()).Show(SpellSlotType::Sun, nullptr, nullptr, nullptr);
    for (int frame = 0; frame < 60 && Director().GetTutorialState() == State::ShowingHeroSpells_CraftOnPreGame;
         ++frame) {
        Step();
    }
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingHeroSpells_CraftOnSpellListCraft);

    Required(Director().GetCurrentTutorial()).CloseAndTrack();
    engine::FrameLoop::StepSeconds(1);

    EXPECT_NE(Director().GetTutorialState(), State::ShowingHeroSpells_CraftOnSpellListSelect);
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::HeroSpells_CraftAndEquipTutorialShown));
}

// The tournament's lesson of its join stands over the join: while the view says that more creatures are needed, it
// waits, and it comes once the player has them.
TEST_F(WorldFtueTutorialManagerTest, TheTournamentsJoinLessonWaitsWhileMoreCreaturesAreNeeded) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Step();
    const DateTime now(2030, 5, 1, 12, 0, 0);
    auto event = std::make_shared<LiveEventProgressionData>();
    event->liveEventId = "tournament";
    event->leaderboardId = "tournament_board";
    event->type = LiveEventType::Bout;
    event->activeTimeSlot = TimeSlot{.start = now - TimeSpan::FromDays(1), .end = now + TimeSpan::FromDays(2)};
    event->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
    event->heroChallenge->boutConfig = BoutConfig{.numMatches = 3, .streakBonusFactors = {100, 120}};
    Record().liveEvents.liveEvents.push_back(event);
    PvpTournamentMenu& menu = Required(menus->Menus().GetPvpTournamentMenu());
    menu.Show({}, event);
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(menu.IsJoinMenuShowing());
    ASSERT_FALSE(menu.IsJoinOffered()) << "a new player lacks the creatures of three line-ups";
    EXPECT_NE(Director().GetTutorialState(), State::ShowingHeroChallengeEnterTutorial);

    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        for (int copy = 0; copy < 3; ++copy) {
            const std::string id =
                "unit_tournament_" + std::to_string(static_cast<int>(element)) + "_" + std::to_string(copy);
            progression.Test().AddUnit(id, element);
            Record().units.AddUnit(progression.Content().GetUnit(id, true), false, false);
        }
    }
    menu.ShowJoinMenu();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(menu.IsJoinOffered());
    EXPECT_EQ(Director().GetTutorialState(), State::ShowingHeroChallengeEnterTutorial);
}

// A player who opens the arena or the guild's raid, from the map or the guild, knows its place: the map's lesson that
// points at it is not due any more, though no battle has been played there.
TEST_F(WorldFtueTutorialManagerTest, TheArenaOpenedByThePlayerEndsTheMapsLessonOfItsPlace) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Step();
    ASSERT_FALSE(Record().ftue.IsStepCompleted(FtueStep::PvPTutorialShown));

    Required(menus->Menus().GetPvpMenu()).Show({});
    engine::FrameLoop::StepSeconds(1);

    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::PvPTutorialShown));
    EXPECT_FALSE(progression.progression->ftueProgression->ShowPvpTutorial());
}

TEST_F(WorldFtueTutorialManagerTest, TheFestivalGroundsExplainThemselvesOnceWhileTheyHoldTheirResults) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    auto festival = std::make_shared<LiveEventProgressionData>();
    festival->liveEventId = "festival";
    festival->liveEventConfigId = "festival-config";
    festival->type = LiveEventType::Season;
    festival->started = true;
    const DateTime now = TimeManager::ServerTimeUtc();
    festival->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(7)};
    festival->visibleUntil = now + TimeSpan::FromDays(9);
    festival->festival.emplace();
    festival->metaEvent2.emplace();
    festival->products.emplace();
    festival->parameters = {{"MainCreatures", Required(progression.Content().standardUnits.thirdUnit).id},
                            {"NextGuildBossSeason", "2"}};
    // Seen already on the map, so that its start popup stays away.
    festival->seasonalEventPopupShown = true;
    ASSERT_TRUE(Record().liveEvents.Add(festival, &progression.progression->universe));
    FestivalGroundsMenu& grounds = Required(menus->Menus().GetFestivalGroundsMenu());
    grounds.Show(festival, {});
    ViewSemaphore& semaphore = Required(grounds.GetViewSemaphore());

    Step();
    Step();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingFestivalStartedTutorial);
    EXPECT_TRUE(semaphore.IsLocked()) << "the grounds' own sequences wait for it";

    Director().GetCurrentTutorial()->CloseAndTrack();
    Step();
    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    EXPECT_TRUE(semaphore.IsLocked()) << "the grounds' sequences wait half a second more";
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::FestivalStartedTutorialShown));
    engine::FrameLoop::StepSeconds(0.6f);
    EXPECT_FALSE(semaphore.IsLocked());
    Step();
    EXPECT_FALSE(Director().IsShowingTutorial()) << "it is told once";
}

// The boss arena's lessons tell of what its menu shows: a popup that comes up over the menu, as the day's reward does
// when the player comes back to it, holds them back until it goes.
TEST_F(WorldFtueTutorialManagerTest, TheBossArenasLessonWaitsForAPopupOverItsMenuToGo) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    BossEventMenu& arena = Required(menus->Menus().GetBossEventMenu());
    arena.Show({});
    MessagePopup& popup = Required(menus->Menus().GetMessagePopup());
    popup.Show("Your reward of the day");
    Step();
    Step();
    ASSERT_TRUE(arena.IsOpen());
    ASSERT_EQ(arena.GetEventState(), BossEventMenuView::State::NoEventAvailable);
    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());

    popup.Close();
    Step();
    Step();
    EXPECT_EQ(Director().GetTutorialState(), State::ShowingBossArenaMenuNoEventTutorial);
}

// Once a forced step whose element is missing offers its close, the back key is that close's, as on any step with one:
// it ends the step and does not ask the player to leave the game.
TEST_F(WorldFtueTutorialManagerTest, AForcedStepWhoseElementIsMissingEndsByTheBackKeyWithoutAskingToLeave) {
    Record().ftue.SetStepCompleted(FtueStep::CollectionTutorial);
    Record().ftue.SetStepCompleted(FtueStep::FreeChestTutorial);
    Step();
    Director().TryShowCrusadeMenuTutorial();
    ASSERT_EQ(Director().GetTutorialState(), State::ShowingCrusadeMenuTutorial);
    TestLog::ExpectError("The tutorial nowhere points at no-such-element at step 0, which its screen does not show");
    engine::FrameLoop::StepSeconds(1.5f);
    ASSERT_TRUE(Director().GetCurrentTutorial()->IsMissingAnchor());
    EXPECT_FALSE(Director().IsShowingForcedActionTutorial()) << "its close is shown";

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(1);

    EXPECT_FALSE(Director().IsShowingTutorial()) << EnumName(Director().GetTutorialState());
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::CrusadeMenuTutorialShown));
    const QuitPopup* quit = menus->Menus().GetQuitPopup(false);
    EXPECT_TRUE(quit == nullptr || !quit->IsOpen()) << "the press closed the step and nothing else";
}

}  // namespace
}  // namespace grix
