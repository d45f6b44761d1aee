#include "ui/widgets/topbar/TopMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/LockProgression.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/QuitPopup.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

TopMenu::TopMenu() = default;

TopMenu::~TopMenu() = default;

void TopMenu::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questHighlight, questMenuButton, settingsMenuButton, settingsRedDot, battlePassRedDot);
    GRIX_METHODS(archive, OnSettingsButton, OnQuestOverviewButton);
}

void TopMenu::Init(UserProgression& progression, MenuSystems& registry, const Universe* content,
                   const MenuSetup* setup) {
    userProgression = &progression;
    menuSystems = &registry;
    universe = content;
    menuSetup = setup;
    settingsRedDot->InitSettingsButton();
    battlePassRedDot->InitQuestOverviewMenu();
}

void TopMenu::Hide() {
    GetNode().SetActive(false);
}

void TopMenu::OnFrame() {
    if (userProgression == nullptr) {
        return;
    }
    const Unlocks* unlocks = universe != nullptr ? universe->GetUnlocks() : nullptr;
    const bool unlocked = unlocks != nullptr && LockProgression::HasUnlockedSimpleLock(
                                                    userProgression->userProgressionData, userProgression->gameConfig,
                                                    unlocks->unlockTutorialMenu);
    settingsMenuButton->SetActive(unlocked);
    questMenuButton->SetActive(unlocked);
    UpdateTutorial();
    KeepHighlightOnQuestButton();
    if (KeyboardInputUtil::BackButtonDown() && IsShowingForcedActionTutorial()) {
        if (QuitPopup* quit = menuSystems->GetQuitPopup()) {
            quit->Show({});
        }
    }
}

void TopMenu::OnDestroy() {
    if (worldMap != nullptr) {
        worldMap->onCheatLevel.Unsubscribe(this);
    }
    if (tutorialPopup) {
        tutorialPopup->Destroy();
    }
    Component::OnDestroy();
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
    tutorialPopup->Show(Bind(this, [this, tabStep = showingTabTutorial] {
        if (worldMap != nullptr) {
            worldMap->onCheatLevel.Unsubscribe(this);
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
    if (target == nullptr) {
        return;
    }
    const Vector3 at = target->Position();
    if (highlightedAt == at) {
        return;
    }
    highlightedAt = at;
    tutorialPopup->SetHighlightPositionFromRectTransform(target->GetRect());
}

void TopMenu::UpdateTutorial() {
    const WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false);
    if (worldMenu == nullptr || !worldMenu->IsOnWorldMap()) {
        return;
    }
    const FtueProgression& ftue = *userProgression->ftueProgression;
    const bool start = ftue.DailyQuestTutorialStart();
    const bool claim = ftue.DailyQuestTutorialClaimTime();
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
        } else if (start) {
            InstantiateTutorialPopup(find(&MetaTutorials::dailyQuestStartTutorial), "top_bar_daily_quest_start");
        } else if (claim) {
            InstantiateTutorialPopup(find(&MetaTutorials::dailyQuestClaimTutorial), "top_bar_daily_quest_claim");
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

namespace {

/// The result screen of a battle is the player's only road out of the battle scene, and closing the other menus
/// would close it without running its continue. So, as the top bar's other buttons do, these two wait until the
/// player has left it.
bool PostGameMenuOpen(MenuSystems& menuSystems) {
    const PostGameMenu* menu = menuSystems.GetPostGameMenu(false);
    return menu != nullptr && menu->IsOpen();
}

}  // namespace

void TopMenu::OnSettingsButton() {
    if (menuSystems == nullptr || PostGameMenuOpen(*menuSystems)) {
        return;
    }
    if (SettingsMenu* open = menuSystems->GetSettingsMenu(false); open != nullptr && open->IsOpen()) {
        open->Close();
        return;
    }
    menuSystems->CloseAllMiscMenus();
    if (SettingsMenu* settingsMenu = menuSystems->GetSettingsMenu()) {
        settingsMenu->Show({});
    }
}

void TopMenu::OnQuestOverviewButton() {
    UIUtils::HandleButtonPressed(*this, Bind(this, [this] {
        if (QuestOverviewMenu* open = menuSystems != nullptr ? menuSystems->GetQuestOverviewMenu(false) : nullptr;
            open != nullptr && open->IsOpen()) {
            open->OnBackButton();
            return;
        }
        if (menuSystems == nullptr || !menuSystems->CanOpenMenus() || PostGameMenuOpen(*menuSystems)) {
            return;
        }
        HideTutorial();
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->HideMenus();
        }
        if (WorldMenu* worldMenu = menuSystems->WorldMenu()) {
            worldMenu->ShowQuestOverviewMenu();
        }
        userProgression->ftueProgression->SetStepCompleted(FtueStep::TutorialMenuWorldStep, true);
    }));
}

}  // namespace grix
