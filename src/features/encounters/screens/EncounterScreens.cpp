/*
 * Hooks the encounter screens into the engine and the menu registry: the component types are
 * registered by type, and the lock popup is created from its template in the menu setup and handed
 * its services through an init callback.
 */
#include "features/encounters/screens/EncounterScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/encounters/screens/EncounterView.h"
#include "features/encounters/screens/LocationIcon.h"
#include "features/encounters/screens/UnlockableLockLocation.h"
#include "features/encounters/screens/UnlockableLockPopup.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterEncounterScreens() {
    engine::RegisterComponents<EncounterView, LocationIcon, UnlockableLockPopup, UnlockableLockLocation>();
}

void DeclareEncounterMenus(MenuSystems& menus) {
    // Init takes the progression by reference, so without one no popup is created and
    // menus.unlockableLockPopup is left as it was.
    if (menus.services.userProgression != nullptr) {
        menus.unlockableLockPopup = &menus.CreateMenu<UnlockableLockPopup>(
            menus.menuSetup.unlockableLockPopup,
            [&menus](UnlockableLockPopup& menu) { menu.Init(menus, *menus.services.userProgression, menus.menuSetup); },
            true);
    }
}

}  // namespace grix
