#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/QuestElement.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"
#include "ui/widgets/tutorial/HighlightHelper.h"

namespace grix {
namespace {

/// The top menu of the shell's bar, once the bar is there.
const TopMenu* TheTopMenu(const Globals& root) {
    const TopBar* bar = MenuOf(root.menuSystems->topBar, false);
    return bar != nullptr && bar->topMenu ? bar->topMenu.Get() : nullptr;
}

/// Steps the map until the top menu shows one of its quest lessons, for twenty seconds at most; that lesson, or
/// null.
const BasicPopupContainer* StepUntilTheTopMenusLessonShows(const Globals& root) {
    for (int frame = 0; frame < 200; ++frame) {
        engine::FrameLoop::StepSeconds(0.1f);
        const TopMenu* menu = TheTopMenu(root);
        const BasicPopupContainer* shown = menu != nullptr ? menu->GetTutorialPopup() : nullptr;
        if (shown != nullptr && shown->IsOpen()) {
            return shown;
        }
    }
    return nullptr;
}

/// Past the director's first map lessons, with the first world's first three places won: the quest button was
/// pressed once and its tab not yet.
void PressTheQuestButtonAfterTheMapsFirstLessons(UserProgression& progression) {
    LocationsProgressionData& locations = progression.userProgressionData.locations;
    for (const char* id : {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030"}) {
        const LocationConfig* won = progression.gameConfig.GetLocation(id);
        ASSERT_NE(won, nullptr);
        locations.SetEncounterCompleted(won, 0);
        locations.SetEncounterCompletedOnce(won, locations.GetOrCreateLocationProgress(won->id), 0, true);
    }
    for (const FtueStep step :
         {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
          FtueStep::FollowedDragonOnMap, FtueStep::TutorialMenuWorldStep}) {
        progression.ftueProgression->SetStepCompleted(step, true);
    }
}

// The top menu's quest tutorial and the director's map tutorials are both popups over the map: one at a time.
/// The world's scene loaded, reported online, over the player, whose daily quest of the lessons is started and done, to
/// be claimed.
void OnTheWorldWithTheDailyQuestDone(Globals& root, UserProgression& progression) {
    Required(root.settings).SetAlwaysReportOnline(true);
    SceneLoader::LoadScene("World", "world");
    engine::FrameLoop::StepSeconds(0.5f);
    const QuestInstancePtr daily = progression.userProgressionData.quests.standardQuests.dailyQuestTutorialQuest;
    ASSERT_NE(daily, nullptr);
    if (daily->progress == nullptr || !daily->progress->started) {
        ASSERT_TRUE(progression.questsProgression->StartQuest(daily, false));
    }
    daily->progress->AddProgress(0, 3);
}

TEST(QuestTutorialTurns, TheTopMenusTabStepWaitsWhileTheDirectorShowsAMapTutorial) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    // The quest button was pressed once and its tab not yet: the top menu's tab step is due over the quest overview.
    root.userProgression->ftueProgression->SetStepCompleted(FtueStep::TutorialMenuWorldStep, true);
    SceneLoader::LoadScene("World", "world");

    int directorFrames = 0;
    int questFrames = 0;
    int bothFrames = 0;
    for (int frame = 0; frame < 100; ++frame) {
        engine::FrameLoop::StepSeconds(0.1f);
        if (frame == 20) {
            Required(root.menuSystems->WorldMenu()).ShowQuestOverviewMenu();
        }
        const WorldMenu* shell = MenuOf(root.menuSystems->worldMenu, false);
        const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
        const TopMenu* menu = TheTopMenu(root);
        const BasicPopupContainer* quest = menu != nullptr ? menu->GetTutorialPopup() : nullptr;
        const bool directorShows = director != nullptr && director->IsShowingTutorial();
        const bool questShows = quest != nullptr && quest->IsOpen();
        directorFrames += directorShows ? 1 : 0;
        questFrames += questShows ? 1 : 0;
        bothFrames += directorShows && questShows ? 1 : 0;
    }
    EXPECT_GT(directorFrames, 0) << "a new player's map has a tutorial of the director's";
    EXPECT_EQ(bothFrames, 0) << "frames with the quest tutorial over the director's (" << questFrames << " with it)";
}

// The quest button shows in the frame its first tutorial opens, and the bar lays it out only at that frame's end:
// the spotlight follows it there instead of standing where the button was before its layout. The player's tap on the
// button goes through the guide, which nothing else ends.
TEST(QuestTutorialTurns, TheQuestButtonsGuideStandsOnTheButtonOnceTheBarIsLaidOutAndEndsByATapOnIt) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    // The quest menu opens after the first world's third place, for a hero of a low level.
    UserProgression& progression = *root.userProgression;
    const LocationConfig* third = progression.gameConfig.GetLocation("world1_ms_0030");
    ASSERT_NE(third, nullptr);
    LocationsProgressionData& locations = progression.userProgressionData.locations;
    locations.SetEncounterCompleted(third, 0);
    locations.SetEncounterCompletedOnce(third, locations.GetOrCreateLocationProgress(third->id), 0, true);
    for (const FtueStep step : {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial,
                                FtueStep::FreeChestTutorialStore, FtueStep::FollowedDragonOnMap}) {
        progression.ftueProgression->SetStepCompleted(step, false);
    }
    ASSERT_TRUE(progression.ftueProgression->TutorialMenuIntroTutorial());
    SceneLoader::LoadScene("World", "world");

    const BasicPopupContainer* quest = StepUntilTheTopMenusLessonShows(root);
    const TopMenu* menu = TheTopMenu(root);
    ASSERT_NE(quest, nullptr) << "the quest menu's first tutorial shows over the map";
    engine::FrameLoop::StepSeconds(0.5f);
    const HighlightHelper& spotlight = Required(Required(quest->GetTutorialPopup()).Spotlight());
    ASSERT_FALSE(spotlight.CurrentHighlights().empty());
    const Vector2 button = root.menuSystems->menuCanvas.UiWorldToScreenPos(menu->questMenuButton->Position());
    const Vector2 placed = spotlight.CurrentHighlights().front().position;
    EXPECT_NEAR(placed.x, button.x, 1.0f);
    EXPECT_NEAR(placed.y, button.y, 1.0f);

    // The guide asks for a tap on the scroll and ends only by it: a guide that the player could close instead came
    // back at every start, as its step is done by the scroll alone.
    EXPECT_TRUE(menu->IsShowingForcedActionTutorial());
    const engine::Camera& camera = Required(root.menuSystems->menuCanvas.uiCamera.Get());
    const auto scroll = ScreenRectOf(*menu->questMenuButton, camera);
    TestInput::Click(Vector2(scroll.Center().x, scroll.Center().y + 400));
    engine::FrameLoop::StepSeconds(0.5f);
    EXPECT_TRUE(quest->IsOpen()) << "a tap beside the scroll leaves the guide";
    EXPECT_FALSE(progression.ftueProgression->IsStepCompleted(FtueStep::TutorialMenuWorldStep));

    TestInput::Click(scroll.Center());
    engine::FrameLoop::StepSeconds(1.0f);
    EXPECT_TRUE(progression.ftueProgression->IsStepCompleted(FtueStep::TutorialMenuWorldStep));
    EXPECT_FALSE(progression.ftueProgression->TutorialMenuIntroTutorial()) << "the guide is not due again";
    const QuestOverviewMenu* quests = root.menuSystems->GetQuestOverviewMenu(false);
    EXPECT_TRUE(quests != nullptr && quests->IsOpen()) << "the tap through the guide reached the scroll";
}

// The tab step's lesson names the quest overview's Tutorials tab: it waits for that screen, and over another one, as
// the pre-game screen or the settings, it does not show.
TEST(QuestTutorialTurns, TheTabLessonStandsOverTheQuestOverviewAloneAndGoesWithIt) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    UserProgression& progression = *root.userProgression;
    ASSERT_NO_FATAL_FAILURE(PressTheQuestButtonAfterTheMapsFirstLessons(progression));
    ASSERT_TRUE(progression.ftueProgression->TutorialMenuTutorialButton());
    SceneLoader::LoadScene("World", "world");
    engine::FrameLoop::StepSeconds(0.5f);

    SettingsMenu& settings = Required(root.menuSystems->GetSettingsMenu());
    settings.Show({});
    EXPECT_EQ(StepUntilTheTopMenusLessonShows(root), nullptr) << "no lesson about a tab over the settings";
    settings.Close();
    engine::FrameLoop::StepSeconds(1.0f);

    Required(root.menuSystems->WorldMenu()).ShowQuestOverviewMenu();
    const BasicPopupContainer* lesson = StepUntilTheTopMenusLessonShows(root);
    ASSERT_NE(lesson, nullptr) << "the lesson shows over the quest overview";
    // Its back is the play button, which now leads to the list of game modes: the list's own introduction, seen
    // already here, would otherwise take the director's turn.
    progression.ftueProgression->SetStepCompleted(FtueStep::GmsIntroShown, false);
    Required(root.menuSystems->GetQuestOverviewMenu(false)).OnBackButton();
    engine::FrameLoop::StepSeconds(1.0f);
    const TopMenu* menu = TheTopMenu(root);
    const BasicPopupContainer* left = menu != nullptr ? menu->GetTutorialPopup() : nullptr;
    EXPECT_TRUE(left == nullptr || !left->IsOpen()) << "it leaves with the quest overview";
    EXPECT_FALSE(progression.ftueProgression->IsStepCompleted(FtueStep::TutorialMenuTabStep));

    Required(root.menuSystems->WorldMenu()).ShowQuestOverviewMenu();
    EXPECT_NE(StepUntilTheTopMenusLessonShows(root), nullptr) << "and comes back with it, its tab not yet shown";
}

// Closed by the player over the quest overview, the tab step's lesson is done with for the run: the quest button,
// which forgets the popup as it opens the overview, does not bring it back.
TEST(QuestTutorialTurns, TheTabLessonClosedByThePlayerStaysClosedWhenTheQuestButtonOpensTheOverviewAgain) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    UserProgression& progression = *root.userProgression;
    ASSERT_NO_FATAL_FAILURE(PressTheQuestButtonAfterTheMapsFirstLessons(progression));
    SceneLoader::LoadScene("World", "world");
    engine::FrameLoop::StepSeconds(0.5f);
    TopMenu& menu = Required(Required(MenuOf(root.menuSystems->topBar, false)).topMenu.Get());
    const auto questsOpen = [&root] {
        const QuestOverviewMenu* quests = root.menuSystems->GetQuestOverviewMenu(false);
        return quests != nullptr && quests->IsOpen();
    };

    menu.OnQuestOverviewButton();
    ASSERT_NE(StepUntilTheTopMenusLessonShows(root), nullptr) << "the lesson shows over the quest overview";
    Required(menu.GetTutorialPopup()).CloseAndTrack();
    engine::FrameLoop::StepSeconds(1.0f);
    menu.OnQuestOverviewButton();
    engine::FrameLoop::StepSeconds(1.0f);
    ASSERT_FALSE(questsOpen()) << "the quest button closes the open overview";

    menu.OnQuestOverviewButton();
    EXPECT_EQ(StepUntilTheTopMenusLessonShows(root), nullptr) << "the lesson the player closed does not come back";
    EXPECT_TRUE(questsOpen());
    EXPECT_FALSE(progression.ftueProgression->IsStepCompleted(FtueStep::TutorialMenuTabStep));
}

// The top menu's lesson of the daily quest's claim, closed by the player, by its OK or by the quest button's tap, is
// done with: it does not come back over the map once the top menu forgets it, nor after a restart, while the quest
// waits unclaimed.
void CloseTheClaimLessonAndStartAgain(bool byTheQuestButton) {
    {
        PrepareClientStartUp(RefusingUrl());
        Globals& root = Required(Globals::Get(true, false));
        UserProgression& progression = *root.userProgression;
        ASSERT_NO_FATAL_FAILURE(PressTheQuestButtonAfterTheMapsFirstLessons(progression));
        ASSERT_NO_FATAL_FAILURE(OnTheWorldWithTheDailyQuestDone(root, progression));
        ASSERT_TRUE(progression.ftueProgression->DailyQuestTutorialClaimTime());
        TopMenu& menu = Required(Required(MenuOf(root.menuSystems->topBar, false)).topMenu.Get());
        ASSERT_NE(StepUntilTheTopMenusLessonShows(root), nullptr) << "the claim lesson shows over the map";
        if (byTheQuestButton) {
            menu.OnQuestOverviewButton();
        } else {
            Required(menu.GetTutorialPopup()).CloseAndTrack();
        }
        engine::FrameLoop::StepSeconds(1.0f);
        if (QuestOverviewMenu* quests = root.menuSystems->GetQuestOverviewMenu(false); quests && quests->IsOpen()) {
            quests->Close();
        }
        EXPECT_TRUE(
            progression.userProgressionData.ftue.IsStepCompleted(FtueProgressionData::ftueDailyQuestClaimLessonClosed));

        // The game started again: the world's scene and its top menu made anew over the saved record.
        SceneLoader::LoadScene("World", "world");
        engine::FrameLoop::StepSeconds(0.5f);
        EXPECT_TRUE(progression.ftueProgression->DailyQuestTutorialClaimTime()) << "the quest is still to claim";
        EXPECT_EQ(StepUntilTheTopMenusLessonShows(root), nullptr) << "the lesson comes back";
    }
}

TEST(QuestTutorialTurns, TheClaimLessonOnTheTopMenuClosedByItsOkNeverComesBack) {
    CloseTheClaimLessonAndStartAgain(false);
}

TEST(QuestTutorialTurns, TheClaimLessonOnTheTopMenuClosedByTheQuestButtonNeverComesBack) {
    CloseTheClaimLessonAndStartAgain(true);
}

// The overview's own lesson, the daily quest's claim, comes first: the tab step's lesson waits until it has ended, so
// that one lesson at a time stands over the list.
TEST(QuestTutorialTurns, TheTabLessonWaitsWhileTheOverviewsDailyQuestLessonShows) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    UserProgression& progression = *root.userProgression;
    ASSERT_NO_FATAL_FAILURE(PressTheQuestButtonAfterTheMapsFirstLessons(progression));
    ASSERT_NO_FATAL_FAILURE(OnTheWorldWithTheDailyQuestDone(root, progression));
    ASSERT_TRUE(progression.ftueProgression->DailyQuestTutorialClaimTime());
    TopMenu& menu = Required(Required(MenuOf(root.menuSystems->topBar, false)).topMenu.Get());

    menu.OnQuestOverviewButton();
    engine::FrameLoop::StepSeconds(2.0f);
    const QuestOverviewMenu& quests = Required(root.menuSystems->GetQuestOverviewMenu(false));
    ASSERT_TRUE(quests.IsQuestLessonOnOrDue()) << "the claim lesson is due";
    const BasicPopupContainer* tab = menu.GetTutorialPopup();
    EXPECT_TRUE(tab == nullptr || !tab->IsOpen()) << "the tab lesson waits behind it";

    engine::FrameLoop::StepSeconds(2.0f);
    tab = menu.GetTutorialPopup();
    EXPECT_TRUE(tab == nullptr || !tab->IsOpen()) << "nor a moment later";
    EXPECT_TRUE(progression.ftueProgression->TutorialMenuTutorialButton()) << "its step is still to come";
}

/// The panels of the lesson that shows on the menus' canvas, or null.
const engine::Node* ShownLessonsPanels(const MenuSystems& menus) {
    for (const TutorialPopup* popup : menus.menuCanvas.GetNode().GetComponentsInChildren<TutorialPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy() && popup->popupTransform) {
            return &popup->popupTransform->GetNode();
        }
    }
    return nullptr;
}

// The daily quest's claim lesson speaks of the Claim that it rings on the quest's entry: its words stand clear of that
// button and of the row of tabs above the list, which the player must still be able to read.
TEST(QuestTutorialTurns, TheDailyQuestsClaimLessonStandsClearOfTheTabsAndOfTheClaimItRings) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    UserProgression& progression = *root.userProgression;
    ASSERT_NO_FATAL_FAILURE(PressTheQuestButtonAfterTheMapsFirstLessons(progression));
    ASSERT_NO_FATAL_FAILURE(OnTheWorldWithTheDailyQuestDone(root, progression));
    TopMenu& menu = Required(Required(MenuOf(root.menuSystems->topBar, false)).topMenu.Get());

    menu.OnQuestOverviewButton();
    engine::FrameLoop::StepSeconds(2.0f);
    const QuestOverviewMenu& quests = Required(root.menuSystems->GetQuestOverviewMenu(false));
    const QuestsTab& tab = Required(quests.GetQuestsTab(quests.CurrentTabIndex()));
    QuestElementContainer* container = nullptr;
    const QuestElement& element = Required(tab.GetVisibleQuestElement(
        progression.userProgressionData.quests.standardQuests.dailyQuestTutorialQuest, container));
    const engine::Node& claim = Required(element.GetNode().FindDescendant("Claim"));
    ASSERT_TRUE(Required(claim.FindDescendant("ClaimHighlight")).IsActiveInHierarchy()) << "the claim is ringed";
    const engine::Node* panels = ShownLessonsPanels(*root.menuSystems);
    ASSERT_NE(panels, nullptr) << "the claim lesson shows";

    const engine::Camera& camera = Required(root.menuSystems->menuCanvas.uiCamera.Get());
    const Rect words = ScreenRectOf(*panels, camera);
    EXPECT_FALSE(words.Overlaps(ScreenRectOf(Required(quests.GetNode().FindDescendant("Tabs")), camera)))
        << "over the tabs";
    EXPECT_FALSE(words.Overlaps(ScreenRectOf(claim, camera))) << "over the claim";
}

// The tab step's lesson over the quest overview asks for a tap on its Tutorials tab: that tap reaches the tab, and
// showing the tab ends the lesson.
TEST(QuestTutorialTurns, TheTabLessonOverTheQuestOverviewLetsTheTapOnItsTutorialsTabThrough) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    UserProgression& progression = *root.userProgression;
    ASSERT_NO_FATAL_FAILURE(PressTheQuestButtonAfterTheMapsFirstLessons(progression));
    SceneLoader::LoadScene("World", "world");
    engine::FrameLoop::StepSeconds(0.5f);
    Required(root.menuSystems->WorldMenu()).ShowQuestOverviewMenu();

    const BasicPopupContainer* lesson = StepUntilTheTopMenusLessonShows(root);
    const TopMenu* menu = TheTopMenu(root);
    ASSERT_NE(lesson, nullptr) << "the tab step's lesson shows over the quest overview";
    engine::FrameLoop::StepSeconds(0.5f);
    const QuestOverviewMenu& quests = Required(root.menuSystems->GetQuestOverviewMenu(false));
    ASSERT_TRUE(quests.IsOpen());
    const engine::Node& tab = Required(quests.TutorialsTabButton());
    const HighlightHelper& spotlight = Required(Required(lesson->GetTutorialPopup()).Spotlight());
    ASSERT_FALSE(spotlight.CurrentHighlights().empty());
    const Vector2 at = root.menuSystems->menuCanvas.UiWorldToScreenPos(tab.Position());
    EXPECT_NEAR(spotlight.CurrentHighlights().front().position.x, at.x, 1.0f) << "the spotlight stands on the tab";
    EXPECT_NEAR(spotlight.CurrentHighlights().front().position.y, at.y, 1.0f);

    const engine::Camera& camera = Required(root.menuSystems->menuCanvas.uiCamera.Get());
    TestInput::Click(ScreenRectOf(tab, camera).Center());
    engine::FrameLoop::StepSeconds(1.0f);
    EXPECT_TRUE(progression.ftueProgression->IsStepCompleted(FtueStep::TutorialMenuTabStep));
    EXPECT_EQ(menu->GetTutorialPopup(), nullptr) << "the lesson ends once its tab is shown";
}

}  // namespace
}  // namespace grix
