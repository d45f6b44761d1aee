#include "ui/widgets/topbar/TopMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/LockProgression.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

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
    // TODO(BasicPopupContainer): when the back key went down and the tutorial popup shows a step that cannot be
    // closed (IsShowingForcedActionTutorial), the quit popup.
}

void TopMenu::UpdateTutorial() {
    const WorldMenu* worldMenu = menuSystems->GetWorldMenu(false);
    if (worldMenu == nullptr || !worldMenu->IsOnWorldMap()) {
        return;
    }
    const FtueProgression& ftue = *userProgression->ftueProgression;
    const bool start = ftue.DailyQuestTutorialStart();
    const bool claim = ftue.DailyQuestTutorialClaimTime();
    const bool intro = ftue.TutorialMenuIntroTutorial();
    const bool overviewTutorial = menuSystems != nullptr && menuSystems->states.questOverviewMenuState.isTutorialActive;
    questHighlight->SetActive((start || claim || intro) && !overviewTutorial);
    // TODO(BasicPopupContainer): without a tutorial popup, pick one: with another screen visible on the stack, only
    // when TutorialMenuTutorialButton holds, "tutorial_menu_tab_tutorial" of goToTutorialTabTutorial; else
    // "top_bar_daily_quest_start" of dailyQuestStartTutorial when start, "top_bar_daily_quest_claim" of
    // dailyQuestClaimTutorial when claim, "tutorial_menu_world_tutorial" of goToQuestMenuTutorial when intro; show it
    // with InstantiateTutorialPopup, whose HideTutorial also follows the world map's onCheatLevel; and close it with
    // tracking once none of the four predicates holds.
}

void TopMenu::OnSettingsButton() {
    if (menuSystems == nullptr) {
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
        if (menuSystems == nullptr || !menuSystems->CanOpenMenus()) {
            return;
        }
        // TODO(BasicPopupContainer): close the tutorial popup with tracking, if any.
        if (TopBar* topBar = menuSystems->GetTopBar(false)) {
            topBar->HideMenus();
        }
        if (WorldMenu* worldMenu = menuSystems->GetWorldMenu()) {
            worldMenu->ShowQuestOverviewMenu();
        }
        userProgression->ftueProgression->SetStepCompleted(FtueStep::TutorialMenuWorldStep, true);
    }));
}

}  // namespace grix
