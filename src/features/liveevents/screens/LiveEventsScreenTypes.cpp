#include "features/liveevents/screens/LiveEventsScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterLiveEventsScreenTypes() {
    engine::RegisterComponents<BossEventMenu, BossEventMenuView, BossEventElement>();
}

void DeclareLiveEventsMenus(MenuSystems& menus) {
    menus.bossEventMenu = &menus.CreateMenu<BossEventMenu>(
        AssetBundleReference("ui/liveevents/boss_event_menu.xml"),
        [&menus](BossEventMenu& menu) {
            menu.Init(menus, menus.services.universe, &menus.gameConfig, menus.services.userProgression, menus.settings,
                      &menus.menuSetup);
        },
        true, MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);
}

}  // namespace grix
