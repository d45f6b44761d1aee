/*
 * Connects the daily login bonus to the menu system: one function registers its component types,
 * the other creates its popup and leaves a pointer to it in `menus`.
 */
#include "features/schedules/screens/ScheduleScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/schedules/screens/ScheduleScreenTypes.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterScheduleScreens() {
    RegisterScheduleScreenTypes();
}

void DeclareScheduleMenus(MenuSystems& menus) {
    // Without user progression no popup is created, and the pointer in `menus` stays as it was.
    if (menus.services.userProgression != nullptr) {
        menus.dailyLoginBonusPopup = &menus.CreateMenu<DailyLoginBonusPopup>(
            menus.menuSetup.dailyLoginBonusPopup,
            [&menus](DailyLoginBonusPopup& menu) { menu.Init(menus.menuReference, menus.services.adsManager); }, true,
            MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
