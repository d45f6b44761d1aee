#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "app/GrixAssetBundles.h"
#include "battle/flow/GameLogic.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "core/text/LocalizationUtil.h"
#include "engine/input/KeyCode.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/scene/MovieOverlay.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/SkillTutorialMetaData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationStateResolver.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// A new player's campaign, played from the map by taps: the intro's battle, then step after step.
class WorldMapRoad : public testing::Test {
protected:
    void SetUp() override { PrepareClientStartUp(RefusingUrl()); }

    static Main* BattleDriver() {
        Ref<Main> main = engine::Scene::FindComponent<Main>();
        return main ? main.Get() : nullptr;
    }

    static WorldMap* Map() {
        Ref<WorldMap> map = engine::Scene::FindComponent<WorldMap>();
        return map && map->IsVisible() && Loader::IsLoadedAndFadedOut() ? map.Get() : nullptr;
    }

    static MenuSystems& Menus() { return *Required(Globals::GetDontCreate()).menuSystems; }

    /// Wins the battle on screen and continues from its result to the map.
    static void WinAndReturnToTheMap() {
        ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsStarted(); }, 60));
        // The road is the campaign's: the tutorials that would take the player to the team and to the free chest are
        // done; the map's pointer to the next step stays, and is followed.
        FtueProgression& ftue = *Required(Globals::GetDontCreate()).userProgression->ftueProgression;
        for (const FtueStep step :
             {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore}) {
            ftue.SetStepCompleted(step, false);
        }
        BattleDriver()->GetGameLogic()->CheatWin();
        PostGameMenu* menu = nullptr;
        ASSERT_TRUE(FrameLoop::StepUntil(
            [&] {
                menu = Menus().GetPostGameMenu(false);
                return menu != nullptr && menu->IsOpen() && menu->SharedContent().IsContinueAvailable();
            },
            120));
        menu->Continue();
        ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr && Map() != nullptr; }, 60));
        FrameLoop::StepSeconds(1);
        TapAwayWhatTheReturnShows();
    }

    /// A new player's road to the map: the intro and the first battle won, the dragon's travel on the map over, and
    /// what the return shows tapped away.
    static void PlayToTheMapAfterTheFirstBattle() {
        SceneLoader::LoadScene("Loader", "loader");
        ASSERT_TRUE(PlayTheIntroByPointer());
        WinAndReturnToTheMap();
        ASSERT_TRUE(FrameLoop::StepUntil([] { return Map() != nullptr && !Map()->FollowingDragon(); }, 60));
        FrameLoop::StepSeconds(1);
        TapAwayWhatTheReturnShows();
    }

    /// The map's tutorial director, which the world menu holds.
    static WorldFtueTutorialManager& Director() {
        return Required(Required(MenuOf(Menus().worldMenu, false)).GetWorldFtueTutorialManager());
    }

    /// Whether the map's tutorial shows, pointing at the step to play, which the player taps as it asks.
    static bool TutorialPointsTheWay() {
        const WorldMenu* shell = MenuOf(Menus().worldMenu, false);
        const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
        return director != nullptr && director->IsShowingTutorial();
    }

    /// What the return shows over the map, a level-up or the word that the rewards come later, is tapped away.
    static void TapAwayWhatTheReturnShows() {
        for (int tap = 0; tap < 30 && Menus().modalManager.IsModalVisible(nullptr) && !TutorialPointsTheWay(); ++tap) {
            if (MessagePopup* popup = Menus().GetMessagePopup(false); popup != nullptr && popup->IsOpen()) {
                popup->OnOk();
            } else {
                TestInput::Click(Vector2(270, 300));
            }
            FrameLoop::StepSeconds(0.6f);
        }
        ASSERT_FALSE(Menus().modalManager.IsModalVisible(nullptr) && !TutorialPointsTheWay());
    }

    /// Where the middle of the view falls, as a share of the screen, for a place of the map.
    static Vector2 ViewShareOf(const std::string& id) {
        WorldMap& map = Required(Map());
        const LocationMarkerHolder& holder = Required(WorldMap::GetLocationMarker(map.GetWorldLocationMarkers(), id));
        const engine::Camera& camera = *map.GetWorldCamera();
        const Vector3 point = camera.WorldToScreenPoint(holder.locationMarker->GetPlatePosition());
        return Vector2(point.x / static_cast<float>(camera.PixelWidth()),
                       point.y / static_cast<float>(camera.PixelHeight()));
    }

    /// Taps the step, and Play on its pre-game screen.
    static void Play(const std::string& id) {
        const Vector2 share = ViewShareOf(id);
        const engine::Camera& camera = *Required(Map()).GetWorldCamera();
        TestInput::Click(Vector2(share.x * static_cast<float>(camera.PixelWidth()),
                                 share.y * static_cast<float>(camera.PixelHeight())));
        PreGameMenu* preGame = nullptr;
        ASSERT_TRUE(FrameLoop::StepUntil(
            [&] {
                preGame = Menus().GetPreGameMenu(false);
                return preGame != nullptr && preGame->IsOpen() && preGame->IsFullyOpen();
            },
            10));
        // Its first-time popup, when one shows, is read and closed first.
        for (int read = 0; read < 3 && preGame->IsShowingTutorial(); ++read) {
            Required(preGame->GetCurrentTutorial()).CloseAndTrack();
            FrameLoop::StepSeconds(0.5f);
        }
        ASSERT_TRUE(FrameLoop::StepUntil([&] { return preGame->CanSwipe(); }, 10));
        ASSERT_NE(preGame->GetEncounter(), nullptr);
        EXPECT_EQ(preGame->GetEncounter()->location->id, id);
        preGame->OnPlay();
    }

    /// The step stands well inside the view, its name plate clear of the edges.
    static void ExpectInTheClearArea(const std::string& id) {
        const Vector2 share = ViewShareOf(id);
        EXPECT_GT(share.x, 0.2f) << id;
        EXPECT_LT(share.x, 0.8f) << id;
        EXPECT_GT(share.y, 0.15f) << id;
        EXPECT_LT(share.y, 0.85f) << id;
    }

    /// The step stands at the middle of the view's height, well inside its sides: in their middle unless the camera
    /// slid aside to show a neighbour's name whole.
    static void ExpectInTheMiddle(const std::string& id) {
        const Vector2 share = ViewShareOf(id);
        EXPECT_GT(share.x, 0.2f) << id;
        EXPECT_LT(share.x, 0.8f) << id;
        EXPECT_NEAR(share.y, 0.5f, 0.1f) << id;
    }

    /// Closes the game as a player would, with the record saved, and starts it again on the same device.
    static void RestartTheGame() {
        engine::Application::NotifyQuit();
        FrameLoop::Reset();
        Globals::Reset();
        Loader::Reset();
        GrixAssetBundles::Reset();
        HeadlessGlobals::Reset();
        PrepareClientStartUp(RefusingUrl());
        SceneLoader::LoadScene("Loader", "loader");
        ASSERT_TRUE(FrameLoop::StepUntil([] { return Map() != nullptr; }, 60));
        FrameLoop::StepSeconds(1);
    }
};

TEST_F(WorldMapRoad, StepsArePlayedFromTheMapWhichReturnsWithTheNextInViewAndOpensThereAgain) {
    SceneLoader::LoadScene("Loader", "loader");
    // The intro plays a recorded battle of its own before the campaign's first one.
    ASSERT_TRUE(PlayTheIntroByPointer());
    WinAndReturnToTheMap();
    // The dragon intro runs once: the menus step aside and the map takes no taps until it has shown the first
    // chest and travelled to the second step, whose marker now shows that it is open.
    WorldMap& map = Required(Map());
    const Globals& root = Required(Globals::GetDontCreate());
    EXPECT_TRUE(map.FollowingDragon());
    EXPECT_TRUE(engine::Scene::FindComponent<MovieOverlay>()) << "inside the intro's black frame";
    EXPECT_FALSE(Menus().TopBar()->IsOpen());
    FrameLoop::StepSeconds(1);
    TestInput::Click(Vector2(270, 480));
    FrameLoop::StepSeconds(0.5f);
    const PreGameMenu* preGame = Menus().GetPreGameMenu(false);
    EXPECT_TRUE(preGame == nullptr || !preGame->IsOpen()) << "a tap during the intro opens nothing";
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return !map.FollowingDragon(); }, 60));
    EXPECT_TRUE(root.userProgression->ftueProgression->IsStepCompleted(FtueStep::FollowedDragonOnMap));
    EXPECT_FALSE(engine::Scene::FindComponent<MovieOverlay>()) << "the intro's black frame has gone with it";
    EXPECT_TRUE(Menus().TopBar()->IsOpen());
    EXPECT_TRUE(Menus().WorldMenu()->IsOpen());
    LocationStateResolver& states = root.userProgressionData->locationStateResolver;
    EXPECT_TRUE(states.GetLocationState(root.gameConfig->standardLocations.firstLocation)->completed);
    EXPECT_TRUE(states.GetLocationState(root.gameConfig->standardLocations.secondLocation)->canStart);
    FrameLoop::StepSeconds(1);
    TapAwayWhatTheReturnShows();
    ExpectInTheClearArea("world1_ms_0020");

    // Back on the map, the step just won and the next both stand clear of the edges and the bars.
    Play("world1_ms_0020");
    WinAndReturnToTheMap();
    ExpectInTheClearArea("world1_ms_0030");
    ExpectInTheClearArea("world1_ms_0020");
    EXPECT_EQ(Required(Map()).GetNextLocationMarker()->GetActiveLocation()->id, "world1_ms_0030");

    RestartTheGame();
    ExpectInTheClearArea("world1_ms_0030");
    ExpectInTheClearArea("world1_ms_0020");
}

TEST_F(WorldMapRoad, ThePointerToTheNextBattleGoesOnceADevelopersCheatHasWonEveryPlace) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheMapAfterTheFirstBattle());
    const WorldFtueTutorialManager& director = Director();
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            return director.GetTutorialState() == WorldFtueTutorialManager::TutorialState::ShowingNextLocationTutorial;
        },
        10))
        << "the map points at the next battle";
    // Its hero button waits for the battle, and looks it.
    TopBar& bar = Required(MenuOf(Menus().topBar, false));
    FrameLoop::Step();
    EXPECT_TRUE(bar.IsHeroButtonBlocked());
    EXPECT_LT(Required(bar.heroButtonGroup.Get()).Alpha(), 1) << "the hero button is dimmed";
    bar.OnRirozaButton();
    FrameLoop::StepSeconds(0.5f);
    const HeroProfileMenu* hero = Menus().GetHeroProfileMenu(false);
    EXPECT_TRUE(hero == nullptr || !hero->IsOpen()) << "and opens nothing";

    // The cheat also grants what the sample content cannot give: spells owned to their limit, items it lacks. A free
    // offer of charges that the cheat has filled already is left, not bought and refused.
    TestLog::AllowErrors("Failed to get item: ");
    Required(Globals::GetDontCreate()).userProgression->debugProgression->CheatAll(5, 5, false);
    FrameLoop::StepSeconds(2);

    EXPECT_NE(director.GetTutorialState(), WorldFtueTutorialManager::TutorialState::ShowingNextLocationTutorial);
    const BasicPopupContainer* left = director.GetCurrentTutorial();
    EXPECT_TRUE(left == nullptr || !left->IsOpen()) << "no pointer is left over the map";
    EXPECT_FALSE(bar.IsHeroButtonBlocked());
    EXPECT_EQ(Required(bar.heroButtonGroup.Get()).Alpha(), 1) << "the hero button is bright again";
}

// After the second battle the pointer only reminds the player where the next one is: the map, the hero and the top
// bar stay the player's under it, and its close button puts it away for the rest of the run.
TEST_F(WorldMapRoad, TheReminderOfTheNextBattleLeavesTheMapAndTheTopBarFreeAndOnceClosedStaysClosed) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheMapAfterTheFirstBattle());
    Play("world1_ms_0020");
    WinAndReturnToTheMap();
    const WorldFtueTutorialManager& director = Director();
    const auto reminding = [&] {
        return director.IsShowingTheNextBattleReminder() && director.GetCurrentTutorial() != nullptr &&
               director.GetCurrentTutorial()->IsOpen();
    };
    ASSERT_TRUE(FrameLoop::StepUntil(reminding, 10)) << "the map reminds the player of the next battle";
    TopBar& bar = Required(MenuOf(Menus().topBar, false));
    FrameLoop::Step();

    EXPECT_FALSE(bar.IsHeroButtonBlocked());
    bar.OnRirozaButton();
    FrameLoop::StepSeconds(0.5f);
    HeroProfileMenu* hero = Menus().GetHeroProfileMenu(false);
    ASSERT_TRUE(hero != nullptr && hero->IsOpen()) << "the hero opens under the reminder";
    Required(MenuOf(Menus().mainNavigationMenus, false)).ToMap();
    FrameLoop::StepSeconds(1);
    ASSERT_FALSE(hero->IsOpen());
    ASSERT_TRUE(FrameLoop::StepUntil(reminding, 10)) << "and the reminder is back on the map";

    // While it waits off the map, the top bar over the team answers as it does anywhere.
    MainNavigationMenus& navigation = Required(MenuOf(Menus().mainNavigationMenus, false));
    Required(MenuOf(Menus().worldMenu, false)).ShowTeam();
    FrameLoop::StepSeconds(1);
    const engine::Camera& uiCamera = Required(Menus().menuCanvas.uiCamera.Get());
    TestInput::Click(ScreenRectOf(*bar.energyGroup, uiCamera).Center());
    FrameLoop::StepSeconds(0.5f);
    EnergyPopup* energy = Menus().GetEnergyPopup(false);
    EXPECT_TRUE(energy != nullptr && energy->IsOpen()) << "the energy opens over the team";
    if (energy != nullptr && energy->IsOpen()) {
        energy->Close();
        FrameLoop::StepSeconds(0.5f);
    }
    TestInput::Click(ScreenRectOf(bar.heroButtonGroup->GetNode(), uiCamera).Center());
    FrameLoop::StepSeconds(0.5f);
    EXPECT_TRUE(hero->IsOpen()) << "and so does the hero";
    navigation.ToMap();
    FrameLoop::StepSeconds(1);
    ASSERT_TRUE(FrameLoop::StepUntil(reminding, 10));

    const std::vector<engine::Button*> buttons =
        Required(director.GetCurrentTutorial()->GetTutorialPopup()).GetNode().GetComponentsInChildren<engine::Button>();
    const auto close = std::ranges::find_if(
        buttons, [](const engine::Button* button) { return button->GetNode().Name() == "CloseButton"; });
    ASSERT_NE(close, buttons.end()) << "the reminder has a close button";
    (*close)->onClick();
    FrameLoop::StepSeconds(3);

    EXPECT_FALSE(reminding());
    EXPECT_EQ(director.GetTutorialState(), WorldFtueTutorialManager::TutorialState::NotShowing) << "and stays closed";

    // Closed, it stays closed: back from the team, after the next battle and after a restart of the game.
    Required(MenuOf(Menus().worldMenu, false)).ShowTeam();
    FrameLoop::StepSeconds(1);
    navigation.ToMap();
    FrameLoop::StepSeconds(3);
    EXPECT_FALSE(Director().IsShowingTheNextBattleReminder()) << "back from the team";
    Play("world1_ms_0020");
    WinAndReturnToTheMap();
    FrameLoop::StepSeconds(3);
    EXPECT_FALSE(Director().IsShowingTheNextBattleReminder()) << "back from a battle";
    ASSERT_NO_FATAL_FAILURE(RestartTheGame());
    FrameLoop::StepSeconds(3);
    EXPECT_FALSE(Director().IsShowingTheNextBattleReminder()) << "after a restart";
}

// A battle that the closing of the game cut short is counted as lost once the back end has taken the loss, which is
// after the map has begun to point at the next battle: popups wait for the map's lessons, so the pointer steps aside
// until the map has said so, and comes back after.
TEST_F(WorldMapRoad, ThePointerToTheNextBattleWaitsForTheWordThatABattleCutShortWasLost) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheMapAfterTheFirstBattle());
    const WorldFtueTutorialManager& director = Director();
    const auto pointing = [&] {
        return director.GetTutorialState() == WorldFtueTutorialManager::TutorialState::ShowingNextLocationTutorial;
    };
    ASSERT_TRUE(FrameLoop::StepUntil(pointing, 10)) << "the map points at the next battle";

    // The back end's answer to the loss that this start sent.
    BattleProgressionData& round = Required(Globals::GetDontCreate()).userProgressionData->gameRound;
    round.cutShortLocationId = "world1_ms_0020";
    const auto message = [] {
        const MessagePopup* popup = Menus().GetMessagePopup(false);
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    };
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return message() != nullptr; }, 10)) << "the map tells of the loss";
    EXPECT_EQ(
        Required(Required(message()->GetNode().FindDescendant("Description")).GetComponent<engine::Label>()).Text(),
        LocalizationUtil::GetString("term:ui/battle_cut_short"));
    EXPECT_FALSE(pointing()) << "with no pointer whose veil would hold its button";

    const_cast<MessagePopup*>(message())->OnOk();
    ASSERT_TRUE(FrameLoop::StepUntil(pointing, 10)) << "and then points at the next battle again";
    EXPECT_EQ(message(), nullptr) << "told once";
    EXPECT_TRUE(round.cutShortLocationId.empty());
}

// On a phone with a notch above and a bar below, the spotlight of the pointer to the next battle stands on the
// battle's marker, measured where the popup stands.
TEST_F(WorldMapRoad, ThePointerToTheNextBattleLightsItsMarkerOnAScreenWithANotch) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheMapAfterTheFirstBattle());
    const WorldFtueTutorialManager& director = Director();
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            return director.GetTutorialState() ==
                       WorldFtueTutorialManager::TutorialState::ShowingNextLocationTutorial &&
                   director.GetCurrentTutorial() != nullptr && director.GetCurrentTutorial()->IsOpen();
        },
        10));
    // A notch above and a bar below.
    Required(Globals::GetDontCreate())
        .menuCanvas->safeCanvas->GetOrAddComponent<engine::RectTransform>()
        .SetOffsets({0, 40}, {0, -70});
    FrameLoop::StepSeconds(1);

    const LocationMarkerHolder& next = Required(Required(Map()).GetNextLocationMarker());
    const Node& marker = next.locationMarker ? next.locationMarker->GetNode() : next.GetNode();
    const Vector3 target = Required(Map()->GetWorldCamera()).WorldToScreenPoint(marker.Position());
    const Node& hole = Required(Required(director.GetCurrentTutorial()->GetScreen()).GetNode().FindDescendant("Hole1"));
    ASSERT_TRUE(hole.IsActiveInHierarchy());
    const engine::Camera& ui = Required(Required(hole.GetComponentInParent<engine::Canvas>()).FindCamera());
    const Rect lit = ScreenRectOf(hole, ui);
    EXPECT_NEAR(lit.Center().x, target.x, 1);
    EXPECT_NEAR(lit.Center().y, target.y, 1);
}

TEST_F(WorldMapRoad, ThePointerToTheNextBattleBringsItIntoViewWhenTheCameraIsAwayFromIt) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheMapAfterTheFirstBattle());
    WorldFtueTutorialManager& director = Director();
    const auto pointing = [&] {
        return director.GetTutorialState() == WorldFtueTutorialManager::TutorialState::ShowingNextLocationTutorial &&
               director.GetCurrentTutorial() != nullptr && director.GetCurrentTutorial()->IsOpen();
    };
    ASSERT_TRUE(FrameLoop::StepUntil(pointing, 10)) << "the map points at the next battle";
    const std::string next = Required(Required(Map()).GetNextLocationMarker()->GetActiveLocation()).id;

    // The camera goes a world away, as a developer's cheat leaves it, and the pointer is closed: when it shows again
    // its step is in view, where its veil lets the step be tapped.
    WorldMap& map = Required(Map());
    const Vector3 away = map.GetWorldCamera()->GetNode().Position() + Vector3(0, 0, 150);
    map.SetPosition(away);
    FrameLoop::StepFrames(2);
    ASSERT_FALSE(ViewShareOf(next).y >= 0 && ViewShareOf(next).y <= 1) << "the step is out of view";
    director.CompleteCurrentTutorial();
    ASSERT_TRUE(FrameLoop::StepUntil(pointing, 10));
    ExpectInTheMiddle(next);

    // Its pre-game screen hides the pointer; the camera is moved away meanwhile, and on the way back the pointer
    // shows with its step in view again.
    const Vector2 share = ViewShareOf(next);
    const engine::Camera& camera = *map.GetWorldCamera();
    TestInput::Click(
        Vector2(share.x * static_cast<float>(camera.PixelWidth()), share.y * static_cast<float>(camera.PixelHeight())));
    PreGameMenu* preGame = nullptr;
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            preGame = Menus().GetPreGameMenu(false);
            return preGame != nullptr && preGame->IsOpen() && preGame->IsFullyOpen();
        },
        10));
    FrameLoop::StepSeconds(0.5f);
    EXPECT_FALSE(pointing()) << "the pointer waits while the pre-game screen shows";
    EXPECT_TRUE(preGame->IsShowingTutorial()) << "the screen shows its own lesson about the new creature";
    EXPECT_FALSE(TestLog::Contains("exceeds maxCount")) << "the waiting pointer gave its popup's screen back";
    map.SetPosition(away);
    preGame->Back();
    ASSERT_TRUE(FrameLoop::StepUntil(pointing, 10));
    ExpectInTheMiddle(next);
}

TEST_F(WorldMapRoad, AnAbilitysTryItStartsItsTrainingBattleAndLeavesTheWayBackToTheUnitsProfile) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheMapAfterTheFirstBattle());

    const Globals& root = Required(Globals::GetDontCreate());
    const UnitTypeConfig* bear = root.gameConfig->GetUnit("unit_bear");
    UnitProfileMenu& profile = Required(Menus().GetUnitProfileMenu());
    profile.Show(bear, nullptr, {}, false, nullptr);
    FrameLoop::StepSeconds(1);
    AbilityCard2* card = nullptr;
    for (const bool spell : {false, true}) {
        spell ? profile.OnSpellButton() : profile.OnAttackButton();
        FrameLoop::StepSeconds(0.5f);
        card = profile.GetAbilityCard();
        if (card != nullptr && card->IsOpen() && card->tryItButton->GetNode().IsActiveInHierarchy()) {
            break;
        }
        if (card != nullptr) {
            card->ForceHide();
        }
        card = nullptr;
    }
    ASSERT_NE(card, nullptr) << "one of the bear's abilities has a try-out battle";

    card->tryItButton->onClick();
    ASSERT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsStarted(); }, 60));
    const Encounter& encounter = Required(BattleDriver()->GetGameRoundValues().encounter.get());
    EXPECT_EQ(Required(encounter.location).id, "location_ability_tutorial");
    EXPECT_NE(encounter.skillTutorial, nullptr);
    EXPECT_EQ(Required(encounter.skillTutorialMeta.get()).unit, bear);
    EXPECT_EQ(ForceNavigation::menu, std::optional<std::type_index>(typeid(UnitProfileMenu)))
        << "the profile comes back after it";
    EXPECT_EQ(ForceNavigation::unit, bear);
    ForceNavigation::Clear();
}

}  // namespace
}  // namespace grix
