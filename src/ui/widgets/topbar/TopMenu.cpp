#include "ui/widgets/topbar/TopMenu.h"

#include "base/Archive.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "engine/scene/Node.h"
#include "progress/LockProgression.h"
#include "progression/UserProgression.h"
#include "ui/widgets/reddots/RedDot.h"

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
    // TODO(WorldMenu): while the world map is on screen, point at the quest button (questHighlight) and run the quest
    // tutorials of the first-time predicates.
    // TODO(BasicPopupContainer): those tutorials show in a popup (InstantiateTutorialPopup, HideTutorial,
    // IsShowingForcedActionTutorial); with a step on show that cannot be closed, the back key opens the quit popup.
}

void TopMenu::OnSettingsButton() {
    // TODO(SettingsMenu): close the settings menu when it is open, else close the miscellaneous menus and show it.
}

void TopMenu::OnQuestOverviewButton() {
    // TODO(QuestOverviewMenu): at the end of the frame, go back from the quest overview when it is open; else, when
    // menus can be opened, hide the tutorial popup, close the other menus, open the overview through the world menu
    // and complete the step TutorialMenuWorldStep.
}

}  // namespace grix
