/*
 * Makes the world map screens available to the rest of the program: one function registers their
 * component types with the engine, the other adds the world-completed popup to the menu registry.
 */
#include "features/worldmap/screens/WorldMapScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmap/screens/WorldMapTypes.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterWorldMapScreens() {
    engine::RegisterComponents<WorldCompletedPopup>();
    RegisterWorldMapTypes();
}

void DeclareWorldMapMenus(MenuSystems& menus) {
    // The setup callback dereferences userProgression, so without one no popup is declared and
    // worldCompletedPopup keeps the value it had.
    if (menus.services.userProgression != nullptr) {
        menus.worldCompletedPopup = &menus.CreateMenu<WorldCompletedPopup>(
            menus.menuSetup.worldCompletedPopup,
            [&menus](WorldCompletedPopup& menu) {
                // The callback holds the registry by reference, so the registry must outlive it.
                menu.Init(menus, menus.gameConfig, *menus.services.userProgression, menus.services.soundPlayer,
                          menus.menuSetup);
            },
            true);
    }
}

}  // namespace grix
