#include "base/Bind.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

// The top menu's buttons, which open the settings and the quest overview.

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
