/*
 * Connects the festival's screens to the engine: one function registers their component types, the
 * other creates the festival menu in the registry and stores its address there. The menu's
 * template names these components, so they should be registered before it is loaded.
 */
#include "features/liveevents/screens/festival/FestivalScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverview.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverviewElement.h"
#include "features/liveevents/screens/festival/FestivalBossArenaPanelIcon.h"
#include "features/liveevents/screens/festival/FestivalBossArenaPanels.h"
#include "features/liveevents/screens/festival/FestivalEventProgressPanel.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/liveevents/screens/festival/FestivalOverviewMenu.h"
#include "features/liveevents/screens/festival/FestivalPlayerPanel.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterFestivalScreens() {
    engine::RegisterComponents<
        FestivalGroundsMenu, FestivalOverviewMenu, FestivalPlayerPanel, FestivalBossArenaPanelContainer,
        FestivalBossArenaPanel, BoostedCreaturePanel, FestivalEventProgressPanel, FestivalEventCreaturesPanel,
        FestivalBossArenaPanelIcon, OrvelindsIcon, AnimationTrigger, FestivalBossArenaOverviewContainer,
        FestivalBossArenaOverviewMenu, FestivalBossArenaOverviewElement, FestivalBossArenaBonusLevelContent,
        FestivalBossArenaBonusLevel, BoostedCreatureWidget, FestivalBossArenaOverviewWorldElement>();
}

void DeclareFestivalMenus(MenuSystems& menus) {
    // The callback captures the registry by reference, so the registry must outlive it. It reads
    // the menu reference and the ads manager when it runs, not at the time of declaration, and the
    // pool it passes on comes from the menu itself.
    menus.festivalGroundsMenu = &menus.CreateMenu<FestivalGroundsMenu>(
        AssetBundleReference("ui/liveevents/festival/festival_grounds_menu.xml"),
        [&menus](FestivalGroundsMenu& menu) {
            // The registry keeps no template pool that it shares, so the screen keeps its own.
            menu.Init(menus.menuReference, menu.OwnInstancePool(&menus.initializationHelper),
                      menus.services.adsManager);
        },
        true, MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);
}

}  // namespace grix
