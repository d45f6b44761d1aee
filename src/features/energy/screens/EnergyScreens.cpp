/*
 * Makes the energy components known to the engine and creates the energy popup. The callback given
 * to CreateMenu passes the registry's config and services to the popup's Init.
 */
#include "features/energy/screens/EnergyScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/energy/screens/EnergyPopup.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/EnergyBar.h"

namespace grix {

void RegisterEnergyScreens() {
    engine::RegisterComponents<EnergyBar, EnergyPopup>();
}

void DeclareEnergyMenus(MenuSystems& menus) {
    // Init takes the progression by reference, so without one the popup is not created and
    // `menus.energyPopup` is left as it was.
    if (menus.services.userProgression != nullptr) {
        menus.energyPopup = &menus.CreateMenu<EnergyPopup>(
            menus.menuSetup.energyPopup,
            [&menus](EnergyPopup& menu) {
                menu.Init(menus, menus.gameConfig, *menus.services.userProgression, menus.services.gameServices,
                          menus.services.soundPlayer, menus.services.universe, menus.menuSetup, menus.settings,
                          menus.services.adsManager);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
