/*
 * Makes the replay browser's two components known to the scene engine and declares its menu in the
 * registry. The menu exists only where cheats are allowed and the debug services bring a replay
 * manager; otherwise publicReplaysMenu is left as it was.
 */
#include "features/qatools/screens/QaToolsScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/qatools/screens/PublicReplaysMenu.h"
#include "settings/BuildSettings.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterQaToolsScreens() {
    engine::RegisterComponents<PublicReplaysMenu, PublicReplayElement>();
}

void DeclareQaToolsMenus(MenuSystems& menus) {
    const MenuSystems::RootServices& services = menus.services;
    const bool developerBuild = services.buildSettings != nullptr && services.buildSettings->allowCheats;
    if (developerBuild && services.debugMenu != nullptr && services.debugMenu->publicReplayManager != nullptr) {
        menus.publicReplaysMenu = &menus.CreateMenu<PublicReplaysMenu>(
            AssetBundleReference("ui/qatools/public_replays_menu.xml"),
            [&menus](PublicReplaysMenu& menu) {
                // The manager is dereferenced without a check, relying on the condition around
                // this declaration.
                const DebugMenuServices* debug = menus.services.debugMenu;
                menu.Init(menus, *debug->publicReplayManager, debug);
            },
            true, MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
