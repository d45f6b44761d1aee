#include "features/worldmenu/screens/WorldMenuScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/worldmenu/screens/WorldMapLocationPointer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterWorldMenuScreens() {
    engine::RegisterComponents<WorldMenu, WorldMapLocationPointer>();
}

void DeclareWorldMenuMenus(MenuSystems& menus) {
    // Made at once, first of the table's eager menus, once every folder has declared its menus: its Init must make
    // no menu that comes after it in the table, which the registry reports as an error.
    menus.worldMenu = &menus.CreateMenu<WorldMenu>(
        menus.menuSetup.worldMenu,
        [&menus](WorldMenu& menu) {
            menu.Init(menus.menuReference, menus.services.adsManager, nullptr, menus.services.globalInput);
        },
        false);
}

}  // namespace grix
