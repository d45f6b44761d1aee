#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMapLocationPointer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "support/client/TouchDrag.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"

namespace grix {
namespace {

constexpr float kPatience = 30;
/// The hero level at which the arena and the guild open.
constexpr int kGuildLevel = 8;

using State = WorldFtueTutorialManager::TutorialState;

/// A player some battles in, on the map, whose hero has reached the guild's level, past the lessons before the
/// arena's.
class MapLessonsGiveWay : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        ScreenSampleContext context = client.Context();
        lessons::PastTheLessonsBeforeTheArena(context);
        SampleData::RaiseHeroLevel(context, kGuildLevel);
    }

    bool TeamIsOpen() {
        const MainNavigationMenus* navigation = MenuOf(menus().mainNavigationMenus, false);
        const CollectionMenu* team = navigation != nullptr ? navigation->GetTeamMenu() : nullptr;
        return team != nullptr && team->IsOpen();
    }

    bool MapIsOpen() {
        const MainNavigationMenus* navigation = MenuOf(menus().mainNavigationMenus, false);
        return navigation != nullptr && navigation->IsOnMap();
    }

    void OnTheMap() {
        worldMap = &SampleMapScene::Load();
        lessons::ShowTheShellOver(menus(), *worldMap, true);
    }

    MenuSystems& menus() { return client.Menus(); }
    WorldMenu& shell() { return Required(menus().WorldMenu()); }
    WorldFtueTutorialManager& director() { return Required(shell().GetWorldFtueTutorialManager()); }
    FtueProgression& ftue() { return *client.Context().progression.ftueProgression; }

    bool Shows(State state) {
        const BasicPopupContainer* container = director().GetCurrentTutorial();
        return director().GetTutorialState() == state && container != nullptr && container->IsOpen();
    }

    std::string Where() {
        return OnScreen::OpenScreens(menus()) + "; the director is in " + EnumName(director().GetTutorialState());
    }

    /// The arena's lesson, shown on the map as the hero reaches its level.
    void TheArenasLessonShows() {
        ASSERT_TRUE(QaClient::StepUntil([&] { return Shows(State::ShowingPvpTutorialOnMap); }, kPatience))
            << "the arena's lesson did not show over " << Where();
        // The panel fades in and the light settles on the arena.
        QaClient::StepSeconds(2);
    }

    void TapTheBottomBar(Ref<ButtonEx> WorldMenu::* button) {
        const ButtonEx* shown = (shell().*button).Get();
        ASSERT_TRUE(shown != nullptr && ScreenTour::TapOn(shown->GetNode()))
            << "the bottom bar's button is not on the screen";
    }

    /// The lesson's OK, tapped as a player taps it, and its popup gone.
    void CloseByItsOk() {
        const TutorialPopup* popup = Required(director().GetCurrentTutorial()).GetTutorialPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_FALSE(popup->Popups().empty());
        const Node* close =
            popup->Popups().back()->closeButton ? &popup->Popups().back()->closeButton->GetNode() : nullptr;
        ASSERT_TRUE(close != nullptr && ScreenTour::TapOn(*close)) << "the lesson shows no OK";
        ASSERT_TRUE(
            QaClient::StepUntil([&] { return !Required(director().GetCurrentTutorial()).IsOpen(); }, kPatience));
    }

    /// The pointer at the screen's edge to where the player stands on the map, while that is out of view.
    const WorldMapLocationPointer* PlayersPointer() {
        for (const Ref<WorldMapLocationPointer>& pointer : shell().LocationPointers()) {
            if (pointer && pointer->GetLocationPointerType() == WorldMapLocationPointerType::Player &&
                pointer->locationPointer->IsActiveInHierarchy()) {
                return pointer.Get();
            }
        }
        return nullptr;
    }

    Vector3 Camera() { return Required(Required(worldMap).GetWorldCamera()).GetNode().Position(); }

    /// A drag of the map, which it follows and where it stays.
    void ExpectTheMapFollowsTheDrag(float direction) {
        const Vector2 middle(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
        const float swipe = engine::Screen::Height() / 4.0f;
        const Vector3 before = Camera();
        TouchDrag::Drag(middle - Vector2(0, direction * swipe), middle + Vector2(0, direction * swipe));
        const Vector3 dragged = Camera();
        QaClient::StepSeconds(1);
        EXPECT_GT(glm::distance(before, dragged), 1.0f) << "the map does not follow the drag in " << Where();
        // It glides on a little, as a flung map does, but does not go back.
        EXPECT_GT(glm::distance(before, Camera()), glm::distance(before, dragged) / 2)
            << "the map goes back from where it was dragged in " << Where();
    }

    /// The map dragged until the place where the player stands is out of view, its pointer's tap brings it back.
    void ExpectThePlayersPointerLeadsBack() {
        const Vector2 middle(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
        const float swipe = engine::Screen::Height() / 4.0f;
        for (const float direction : {1.0f, -1.0f}) {
            for (int drag = 0; drag < 6 && PlayersPointer() == nullptr; ++drag) {
                TouchDrag::Drag(middle - Vector2(0, direction * swipe), middle + Vector2(0, direction * swipe));
                QaClient::StepSeconds(1);
            }
        }
        const WorldMapLocationPointer* pointer = PlayersPointer();
        ASSERT_NE(pointer, nullptr) << "no drag took the player's place out of view in " << Where();
        const Vector3 away = Camera();
        ASSERT_TRUE(ScreenTour::TapOn(*pointer->locationPointer)) << "the player's pointer is not on the screen";
        QaClient::StepSeconds(2);
        EXPECT_GT(glm::distance(away, Camera()), 1.0f) << "the pointer's tap left the map where it was in " << Where();
        EXPECT_EQ(PlayersPointer(), nullptr) << "the pointer's tap did not bring the player's place into view";
    }

    WorldMap* worldMap = nullptr;
    TestGrixServer backEnd{[](LocalServer::Options& options) { options.bots = 0; }};
    QaClient client{{.server = backEnd.Url(), .keepConsole = true}};
};

// Closed by its OK, the arena's lesson waits on the map for the arena's tap; the guild's screen, opened meanwhile, has
// its own lesson at once, where it found the director busy and showed none until the player had been to the arena.
TEST_F(MapLessonsGiveWay, TheGuildsLessonShowsAfterTheArenasWasClosedByItsOk) {
    OnTheMap();
    TheArenasLessonShows();
    CloseByItsOk();

    TapTheBottomBar(&WorldMenu::guildButton);
    EXPECT_TRUE(QaClient::StepUntil([&] { return Shows(State::ShowingGuildsTutorial); }, kPatience))
        << "the guild's lesson did not show over " << Where();
    EXPECT_FALSE(ftue().IsStepCompleted(FtueStep::PvPTutorialShown)) << "the arena's lesson was not passed";
}

// Left by the bottom bar's Team, the arena's lesson waits for the player's next battle: Play, back to the map with no
// battle between, does not bring it back.
TEST_F(MapLessonsGiveWay, TheArenasLessonLeftByTeamStaysAwayUntilTheNextBattle) {
    OnTheMap();
    TheArenasLessonShows();
    TapTheBottomBar(&WorldMenu::teamButton);
    ASSERT_TRUE(QaClient::StepUntil([&] { return TeamIsOpen() && !director().IsShowingTutorial(); }, kPatience))
        << "Team did not leave the lesson for the collection: " << Where();

    TapTheBottomBar(&WorldMenu::playButton);
    ASSERT_TRUE(QaClient::StepUntil([&] { return MapIsOpen(); }, kPatience))
        << "Play did not open the map: " << Where();
    QaClient::StepSeconds(5);
    EXPECT_NE(director().GetTutorialState(), State::ShowingPvpTutorialOnMap) << "the arena's lesson came back";
    EXPECT_FALSE(ftue().IsStepCompleted(FtueStep::PvPTutorialShown));

    // A battle won since, the map points at the arena again.
    ScreenSampleContext context = client.Context();
    SampleData::WinHarderEncounter(context, Required(context.content.standardLocations.firstLocation));
    EXPECT_TRUE(QaClient::StepUntil([&] { return Shows(State::ShowingPvpTutorialOnMap); }, kPatience))
        << "after a battle the arena's lesson did not show again over " << Where();
}

// Closed by its OK, the arena's lesson leaves the map to the player while it waits for the arena's tap: the map follows
// the player's drags and no longer comes back to the arena's place.
TEST_F(MapLessonsGiveWay, TheArenasLessonClosedByItsOkLeavesTheMapToThePlayer) {
    OnTheMap();
    TheArenasLessonShows();
    CloseByItsOk();
    ExpectTheMapFollowsTheDrag(1);
    ExpectTheMapFollowsTheDrag(-1);
}

// Closed by its OK, the arena's lesson, which points at the arena again after every battle until the player goes there,
// gives the map back where it stands the player on arrival, as it does at once, before any drag of the player's.
TEST_F(MapLessonsGiveWay, TheArenasLessonClosedByItsOkGivesTheMapBackWhereItStandsThePlayer) {
    OnTheMap();
    TheArenasLessonShows();
    const Vector3 onTheArena = Camera();
    Required(worldMap).AutoFocus();
    const Vector3 onThePlayer = Camera();
    ASSERT_GT(glm::distance(onTheArena, onThePlayer), 1.0f) << "the arena stands where the map stands the player";
    QaClient::StepSeconds(0.1f);
    ASSERT_LT(glm::distance(onTheArena, Camera()), 0.01f) << "the lesson does not hold the map on the arena";

    CloseByItsOk();
    EXPECT_LT(glm::distance(onThePlayer, Camera()), 0.01f)
        << "the map stayed on the arena, away from where it stands the player: " << Where();
    ExpectTheMapFollowsTheDrag(1);
    EXPECT_FALSE(ftue().IsStepCompleted(FtueStep::PvPTutorialShown)) << "the arena's lesson was not passed";
}

/// A player far enough for every mode, to whom the map has shown every mode's place but the bounties'.
class TheBountiesLesson : public MapLessonsGiveWay {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        ScreenSampleContext context = client.Context();
        lessons::PastTheMapsGuidance(context);
        for (const FtueStep step : lessons::AllPlacesShownBut(FtueStep::BountiesTutorialShown)) {
            ftue().SetStepCompleted(step, true);
        }
        lessons::EveryModeOpen(context);
    }
};

// Right after the OK on "Bounties are open!", the map drags and the pointer to the player's place takes its tap.
TEST_F(TheBountiesLesson, ClosedByItsOkLeavesTheMapToThePlayer) {
    OnTheMap();
    // The live event's announcement that shows by itself on arrival is closed by the back key, as a player does.
    int frames = 0;
    const auto shows = [&] {
        const std::vector<ModalManager::LayerStack>& stack = menus().modalManager.Stack();
        if (!stack.empty() && stack.back().group == ModalGroup::Popups && stack.back().modal.Get() != nullptr &&
            stack.back().modal->IsOpen(false) && ++frames % 60 == 0) {
            ScreenTour::PressBack();
        }
        return Shows(State::ShowingBountiesTutorial);
    };
    ASSERT_TRUE(QaClient::StepUntil(shows, kPatience)) << "the bounties' lesson did not show over " << Where();
    QaClient::StepSeconds(2);
    CloseByItsOk();
    EXPECT_TRUE(ftue().IsStepCompleted(FtueStep::BountiesTutorialShown));
    ExpectTheMapFollowsTheDrag(1);
    ExpectThePlayersPointerLeadsBack();
}

/// A player some battles in whose hero is new: the top bar points at the quests' scroll.
class TheQuestsLesson : public MapLessonsGiveWay {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        ScreenSampleContext context = client.Context();
        lessons::PastTheMapsGuidance(context);
        for (const FtueStep step : {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial,
                                    FtueStep::FreeChestTutorialStore, FtueStep::GmsIntroShown}) {
            context.progression.ftueProgression->SetStepCompleted(step, true);
        }
    }

    BasicPopupContainer* Lesson() { return Required(menus().TopBar()->topMenu.Get()).GetTutorialPopup(); }
    bool LessonShows() { return Lesson() != nullptr && Lesson()->IsOpen(); }
};

// The top bar's lesson asks for the quests' scroll and leaves the bottom bar to the player, as the map's lessons do:
// Team opens the collection, where the lesson, which points at the map's scroll, does not stand; back on the map it
// points there again.
TEST_F(TheQuestsLesson, LeavesTheBottomBarToThePlayerAndPointsAgainBackOnTheMap) {
    OnTheMap();
    ASSERT_TRUE(QaClient::StepUntil([&] { return LessonShows(); }, kPatience))
        << "the quests' lesson did not show over " << Where();
    QaClient::StepSeconds(2);

    TapTheBottomBar(&WorldMenu::teamButton);
    EXPECT_TRUE(QaClient::StepUntil([&] { return TeamIsOpen(); }, kPatience))
        << "Team did not open the collection under the quests' lesson: " << Where();
    QaClient::StepSeconds(1);
    EXPECT_FALSE(LessonShows()) << "the quests' lesson stands over the collection";

    TapTheBottomBar(&WorldMenu::playButton);
    EXPECT_TRUE(QaClient::StepUntil([&] { return MapIsOpen() && LessonShows(); }, kPatience))
        << "back on the map, the quests' lesson did not show again: " << Where();
    EXPECT_FALSE(ftue().IsStepCompleted(FtueStep::TutorialMenuWorldStep));
}

}  // namespace
}  // namespace grix
