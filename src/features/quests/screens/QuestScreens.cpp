/*
 * Joins the quest screens to the game through two entry points: one registers their types, the
 * other creates their menus and stores pointers to them in the `MenuSystems` registry.
 */
#include "features/quests/screens/QuestScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestScreenTypes.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterQuestScreens() {
    RegisterQuestScreenTypes();
}

// Without user progression nothing is created and neither menu pointer is assigned here.
void DeclareQuestMenus(MenuSystems& menus) {
    if (menus.services.userProgression != nullptr) {
        // The init callbacks hold the registry by reference, so it has to outlive them.
        menus.questOverviewMenu = &menus.CreateMenu<QuestOverviewMenu>(
            menus.menuSetup.questOverviewMenu,
            [&menus](QuestOverviewMenu& menu) { menu.Init(menus.menuReference, menus.services.adsManager); }, true,
            MenuSystems::MetaToRelease);
        menus.questDetailsPopupContainer = &menus.CreateMenu<QuestDetailsPopupContainer>(
            menus.menuSetup.questDetailsPopupContainer,
            [&menus](QuestDetailsPopupContainer& menu) {
                // The popup gets the overview's state object, the same one in which
                // `QuestTutorial` sets `isTutorialActive`.
                menu.Init(menus.menuReference, menus.states.questOverviewMenuState);
            },
            true);
    }
}

}  // namespace grix
