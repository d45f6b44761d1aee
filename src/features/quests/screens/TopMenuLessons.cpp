#include "base/Bind.h"
#include "content/tutorials/MetaTutorials.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/topbar/TopMenu.h"

namespace grix {

namespace {

constexpr const char* kDailyQuestClaimDialog = "top_bar_daily_quest_claim";

}  // namespace

// The lessons that the top menu's quest button shows: the daily quest's start and claim, the way to the quest overview
// and, over it, its Tutorials tab. They wait for the world tutorial director's popups.
// The menu is made and destroyed here too, where the type of the popup that it owns is whole.

TopMenu::TopMenu() = default;

TopMenu::~TopMenu() = default;

void TopMenu::OnDestroy() {
    if (worldMap != nullptr) {
        worldMap->onCheatLevel.Unsubscribe(this);
    }
    if (tutorialPopup) {
        tutorialPopup->Destroy();
    }
    Component::OnDestroy();
}

void TopMenu::OnDisable() {
    SetTutorialAside();
    Component::OnDisable();
}

void TopMenu::HideTutorial() {
    if (!tutorialPopup) {
        return;
    }
    std::unique_ptr<BasicPopupContainer> closing = std::move(tutorialPopup);
    if (closing->IsOpen()) {
        closing->CloseAndTrack();
    }
    closing->Destroy();
    retiredTutorialPopup = std::move(closing);
}

bool TopMenu::IsShowingForcedActionTutorial() const {
    return BasicPopupContainer::IsShowingForcedActionTutorial(tutorialPopup.get());
}

void TopMenu::InstantiateTutorialPopup(const MetaTutorial* metaTutorial, const std::string& tutorialDialogId) {
    if (metaTutorial == nullptr || menuSetup == nullptr) {
        return;
    }
    if (worldMap != nullptr) {
        worldMap->onCheatLevel.Subscribe(this, &TopMenu::HideTutorial);
    }
    tutorialPopup =
        std::make_unique<BasicPopupContainer>(metaTutorial, *menuSystems, *menuSetup, nullptr, tutorialDialogId);
    showingTabTutorial = tutorialDialogId == "tutorial_menu_tab_tutorial";
    highlightOnTutorialsTab = false;
    const bool claimStep = tutorialDialogId == kDailyQuestClaimDialog;
    tutorialPopup->Show(Bind(this, [this, tabStep = showingTabTutorial, claimStep] {
        if (worldMap != nullptr) {
            worldMap->onCheatLevel.Unsubscribe(this);
        }
        // Closed, by its OK, the back key or the quest button's tap, the claim's lesson is done with: the quest stays
        // to be claimed in the overview, whose own lesson points at its Claim, and this one does not come back over
        // the map, not even after a restart.
        if (claimStep && userProgression != nullptr) {
            userProgression->ftueProgression->SetStepCompleted(FtueProgressionData::ftueDailyQuestClaimLessonClosed,
                                                               true);
        }
        // Closed over the quest overview, by the player, it is done with for the run: the quest button forgets the
        // popup when it opens that screen again, which would otherwise bring the lesson back each time.
        const QuestOverviewMenu* quests = menuSystems != nullptr ? menuSystems->GetQuestOverviewMenu(false) : nullptr;
        if (tabStep && quests != nullptr && quests->IsOpen()) {
            tabTutorialDismissed = true;
        }
    }));
    highlightedAt.reset();
    KeepHighlightOnQuestButton();
}

void TopMenu::KeepHighlightOnQuestButton() {
    // The spotlight and the arrow stand on the quest button, wherever the bar's layout put it: a button shown in the
    // frame the tutorial opens is laid out only at that frame's end, so the place is looked at again each frame.
    if (!tutorialPopup) {
        return;
    }
    Node* target = nullptr;
    Node* tutorialsTab = nullptr;
    if (showingTabTutorial && menuSystems != nullptr) {
        // Over the quest overview the tab step points at its Tutorials tab: tapping it is what the step asks.
        if (const QuestOverviewMenu* quests = menuSystems->GetQuestOverviewMenu(false);
            quests != nullptr && quests->IsOpen()) {
            tutorialsTab = quests->TutorialsTabButton();
        }
    }
    if (tutorialsTab != nullptr && tutorialsTab->IsActiveInHierarchy()) {
        target = tutorialsTab;
    } else if (questMenuButton && questMenuButton->IsActiveInHierarchy()) {
        target = questMenuButton.Get();
    }
    const bool onTab = target != nullptr && target == tutorialsTab;
    if (onTab != highlightOnTutorialsTab) {
        highlightOnTutorialsTab = onTab;
        highlightedAt.reset();
        tutorialPopup->DisableInputBlocker(onTab);
    }
    // Without its button on the bar, the step offers its close rather than hold the screen.
    tutorialPopup->FollowElement(target);
    if (target != nullptr) {
        highlightedAt = target->Position();
    }
}

void TopMenu::SetTutorialAside() {
    if (!tutorialPopup) {
        return;
    }
    if (worldMap != nullptr) {
        worldMap->onCheatLevel.Unsubscribe(this);
    }
    std::unique_ptr<BasicPopupContainer> leaving = std::move(tutorialPopup);
    leaving->Destroy();
    retiredTutorialPopup = std::move(leaving);
}

void TopMenu::UpdateTutorial() {
    const WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false);
    // The lessons of the map point at the quest button from the map or the list of game modes, and leave the shell's
    // bars to the player, as the director's lessons do. Gone from there by the bottom bar, the player does not find
    // them over the store, the team or the guild: they wait, untracked, and point again once the play area shows.
    const MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false);
    const bool playAreaShows =
        worldMenu != nullptr && worldMenu->IsOnWorldMap() && (navigation == nullptr || navigation->IsPlayAreaOpen());
    if (tutorialPopup && !showingTabTutorial) {
        if (!playAreaShows) {
            SetTutorialAside();
        } else {
            tutorialPopup->DisableInputBlocker(true);
            tutorialPopup->SetSpotlightBlocksTaps(false);
        }
    }
    if (worldMenu == nullptr || !worldMenu->IsOnWorldMap()) {
        return;
    }
    const FtueProgression& ftue = *userProgression->ftueProgression;
    const bool start = ftue.DailyQuestTutorialStart();
    const bool claim = ftue.DailyQuestTutorialClaimTime() && !userProgression->userProgressionData.ftue.IsStepCompleted(
                                                                 FtueProgressionData::ftueDailyQuestClaimLessonClosed);
    const bool intro = ftue.TutorialMenuIntroTutorial();
    const bool overviewTutorial = menuSystems != nullptr && menuSystems->states.questOverviewMenuState.isTutorialActive;
    const bool tab = ftue.TutorialMenuTutorialButton();
    questHighlight->SetActive((start || claim || intro) && !overviewTutorial);
    // The tab's step asks for the quest overview's Tutorials tab, which the quest button opened: it stands over that
    // screen alone. Over another one, as the pre-game screen, its tab is not there to tap, and the step, done only by
    // that tab, brought it back over every screen of every start.
    const QuestOverviewMenu* quests = menuSystems->GetQuestOverviewMenu(false);
    const bool questsOpen = quests != nullptr && quests->IsOpen();
    if (!tutorialPopup) {
        const auto find = [this](LazyAsset<MetaTutorial> MetaTutorials::* tutorial) {
            return MetaTutorials::Find(universe, tutorial);
        };
        if (menuSystems->modalManager.IsModalVisible(nullptr)) {
            // The director's popups are modals too: the tab's step waits for the one it shows, so that only one
            // tutorial popup is ever on screen.
            const WorldFtueTutorialManager* director = worldMenu->GetWorldFtueTutorialManager();
            // So does it for the overview's own lesson, the daily quest's, shown or due, which points at what to claim.
            if (tab && questsOpen && !tabTutorialDismissed && !quests->IsQuestLessonOnOrDue() &&
                (director == nullptr || !director->IsShowingTutorial())) {
                InstantiateTutorialPopup(find(&MetaTutorials::goToTutorialTabTutorial), "tutorial_menu_tab_tutorial");
            }
        } else if (!playAreaShows) {
            // Under another of the shell's screens the map's lessons wait.
        } else if (start) {
            InstantiateTutorialPopup(find(&MetaTutorials::dailyQuestStartTutorial), "top_bar_daily_quest_start");
        } else if (claim) {
            InstantiateTutorialPopup(find(&MetaTutorials::dailyQuestClaimTutorial), kDailyQuestClaimDialog);
        } else if (intro) {
            InstantiateTutorialPopup(find(&MetaTutorials::goToQuestMenuTutorial), "tutorial_menu_world_tutorial");
        }
    }
    if (!tab && !start && !claim && !intro && tutorialPopup) {
        HideTutorial();
    } else if (showingTabTutorial && !questsOpen && tutorialPopup && tutorialPopup->IsOpen()) {
        // Left with the quest overview, it shows again the next time that screen opens; closed by the player, it
        // stays closed for the rest of the run.
        HideTutorial();
    }
}

}  // namespace grix
