/*
 * Wires the treasure caves' screens into the engine and the menu system. One function registers
 * the component types, both the menus and the widgets and panels used inside them. The other
 * creates each menu from its template and stores the pointer in MenuSystems, where other screens
 * find it. Each creation passes a callback that hands the menu its services through Init, and
 * flags for the moments when it closes or is released.
 */
#include "features/treasurecaves/screens/TreasureCavesScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/treasurecaves/screens/PostGameTreasureCavesContent.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/treasurecaves/screens/TreasureCavesPanels.h"
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

// Holds widgets and panels as well as menus, since a template can place any of them. BuffListPopup
// is missing from both lists because it belongs to the guild boss screens, though a menu of that
// type is declared below.
void RegisterTreasureCavesScreens() {
    engine::RegisterComponents<TreasureCavesOverviewMenu, TreasureCavesOverviewElement,
                               TreasureCavesLockableSimulateButton, TreasureCavesMenu, TreasureCavesTier,
                               TreasureCavesSet, TreasureCavesBonus, TreasureCavesTierUpPopup, TreasureCavesUrnWithItem,
                               TreasureCavesStatusText, TreasureCavesSimulatePopup, TreasureCavesLiveMenu>();
    engine::RegisterComponents<PostGameTreasureCavesContent>();
}

// Every callback captures `menus` by reference, so the MenuSystems object must outlive them. The
// services are read when a callback runs, not when the menu is declared; those dereferenced with
// `*` must be set by then.
void DeclareTreasureCavesMenus(MenuSystems& menus) {
    menus.treasureCavesOverviewMenu = &menus.CreateMenu<TreasureCavesOverviewMenu>(
        AssetBundleReference("ui/treasurecaves/treasure_caves_overview_menu.xml"),
        [&menus](TreasureCavesOverviewMenu& menu) {
            menu.Init(*menus.services.userProgression, menus.gameConfig, menus.menuSetup, menus,
                      menus.services.soundPlayer, menus.settings);
        },
        true, MenuSystems::MetaToRelease);
    menus.treasureCavesMenu = &menus.CreateMenu<TreasureCavesMenu>(
        AssetBundleReference("ui/treasurecaves/treasure_caves_menu.xml"),
        [&menus](TreasureCavesMenu& menu) {
            menu.Init(*menus.services.userProgression, menus, *menus.services.universe, menus.services.soundPlayer,
                      menus.settings, menus.menuSetup, menus.gameConfig);
        },
        true, MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);
    // The field is named after the finished harvest, while the component behind it is the tier-up
    // popup.
    menus.treasureCavesHarvestCompletePopup = &menus.CreateMenu<TreasureCavesTierUpPopup>(
        AssetBundleReference("ui/treasurecaves/treasure_caves_tier_up_popup.xml"),
        [&menus](TreasureCavesTierUpPopup& popup) {
            popup.Init(menus, menus.services.soundPlayer, *menus.services.userProgression, menus.gameConfig,
                       menus.menuSetup, menus.services.gameServices);
        },
        true, MenuSystems::MetaToRelease);
    menus.treasureCavesSimulatePopup = &menus.CreateMenu<TreasureCavesSimulatePopup>(
        AssetBundleReference("ui/treasurecaves/treasure_caves_simulate_popup.xml"),
        [&menus](TreasureCavesSimulatePopup& popup) {
            popup.Init(menus, menus.services.soundPlayer, *menus.services.userProgression, menus.settings,
                       menus.menuSetup, menus.gameConfig, menus.services.gameServices);
        },
        true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    menus.treasureCavesLiveMenu = &menus.CreateMenu<TreasureCavesLiveMenu>(
        AssetBundleReference("ui/treasurecaves/treasure_caves_live_menu.xml"),
        [&menus](TreasureCavesLiveMenu& menu) {
            menu.Init(menus, *menus.services.userProgression, menus.settings, menus.menuSetup, *menus.services.universe,
                      menus.gameConfig);
        },
        true, MenuSystems::MetaToRelease);
    // Reuses the guild boss buff list and its template for the caves. It is the one menu here
    // without MetaToRelease.
    menus.emberCavesBuffsPopup = &menus.CreateMenu<BuffListPopup>(
        AssetBundleReference("ui/guildboss/buff_list_popup.xml"),
        [&menus](BuffListPopup& popup) {
            popup.Init(*menus.services.userProgression, menus.menuSetup, menus, menus.gameConfig,
                       menus.services.universe, menus.services.soundPlayer, menus.settings, menus.services.adsManager);
        },
        true, MenuSystems::MiscToClose);
}

}  // namespace grix
