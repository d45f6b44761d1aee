/*
 * Registers the component types that the bounty templates name, and creates the four bounty menus
 * in the menu registry. The two functions share no state of their own: one fills the engine's
 * component registry, the other writes a pointer to each created menu into the MenuSystems it is
 * given. Each menu pairs a template with a callback that passes the registry's services to the
 * menu's Init.
 */
#include "features/bounties/screens/BountyScreens.h"

#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/bounties/screens/BountyElement.h"
#include "features/bounties/screens/BountyLineDrawer.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/bounties/screens/BountyMenuLiveEventContent.h"
#include "features/bounties/screens/BountyMobElement.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/bounties/screens/BountyRewardOverview.h"
#include "features/bounties/screens/BountyTierElement.h"
#include "features/liveevents/screens/TreasureHuntRewardOverviewList.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/portraits/BountyPortrait.h"

namespace grix {

void RegisterBountyScreens() {
    engine::RegisterComponents<BountyPortrait, BountyElement, BountyTierElement, BountySetElement, BountyMenu2,
                               BountyOverviewElement, BountyOverviewMenu, BountyRewardOverview>();
    // The reward overview's pages and rows, which the treasure hunts' reward overview shares.
    engine::RegisterComponents<TreasureHuntRewardOverviewList, TreasureHuntRewardOverviewElement>();
    // The crime families of bounty events.
    engine::RegisterComponents<BountyLineDrawer, BountyMenuLiveEventContent, BountyMobElement, BountyMobOverviewMenu,
                               BountyMobMenu>();
}

void DeclareBountyMenus(MenuSystems& menus) {
    // The callbacks below dereference these two pointers, so without either of them no bounty menu
    // is declared and the four menu pointers in the registry are left as they were.
    if (menus.services.userProgression == nullptr || menus.services.universe == nullptr) {
        return;
    }
    // The callback holds the registry by reference and reads the services when it runs, not when
    // it is made. The registry has to outlive the callback, and the two services checked above
    // must still be set by then.
    menus.bountyMenu2 = &menus.CreateMenu<BountyMenu2>(
        AssetBundleReference("ui/bounties/bounty_menu.xml"),
        [&menus](BountyMenu2& menu) {
            // The sound player is not covered by the check above and is handed on as it is. Each
            // menu's Init takes its arguments in its own order, so a call cannot be copied from
            // one menu to another.
            menu.Init(*menus.services.userProgression, menus, *menus.services.universe, menus.gameConfig,
                      menus.services.soundPlayer, menus.settings, menus.menuSetup);
        },
        true, MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);
    // This menu and the two after it pass MetaToRelease alone; only BountyMenu2 adds
    // GameModeToClose.
    menus.bountyOverviewMenu = &menus.CreateMenu<BountyOverviewMenu>(
        AssetBundleReference("ui/bounties/bounty_overview_menu.xml"),
        [&menus](BountyOverviewMenu& menu) {
            menu.Init(*menus.services.userProgression, menus.gameConfig, menus.menuSetup, menus,
                      menus.services.soundPlayer, menus.settings);
        },
        true, MenuSystems::MetaToRelease);
    menus.bountyMobOverviewMenu = &menus.CreateMenu<BountyMobOverviewMenu>(
        AssetBundleReference("ui/bounties/bounty_mob_overview_menu.xml"),
        [&menus](BountyMobOverviewMenu& menu) {
            menu.Init(menus, menus.services.soundPlayer, *menus.services.userProgression, menus.settings,
                      menus.menuSetup, *menus.services.universe, menus.gameConfig);
        },
        true, MenuSystems::MetaToRelease);
    menus.bountyMobMenu = &menus.CreateMenu<BountyMobMenu>(
        AssetBundleReference("ui/bounties/bounty_mob_menu.xml"),
        [&menus](BountyMobMenu& menu) {
            menu.Init(menus, menus.services.soundPlayer, *menus.services.userProgression, *menus.services.universe,
                      menus.settings, menus.menuSetup, menus.gameConfig);
        },
        true, MenuSystems::MetaToRelease);
}

}  // namespace grix
