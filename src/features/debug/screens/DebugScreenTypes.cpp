/*
 * Registers the debug tools' component classes with the scene engine and creates their menus in
 * the menu registry. DeclareDebugMenus creates either the whole set or nothing, depending on one
 * check of the build settings and services. For each menu it names an XML layout, hands over a
 * callback that calls the menu's Init, and keeps a pointer to the menu in the registry. The
 * callbacks hold the registry by reference and fetch what Init needs from it, so the registry has
 * to outlive them.
 */
#include "features/debug/screens/DebugScreenTypes.h"

#include "content/GameConfig.h"
#include "engine/scene/ComponentTypes.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/CheatControlledSceneNode.h"
#include "features/debug/screens/CheatInfoPopup.h"
#include "features/debug/screens/DebugDropDown.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsExperiment.h"
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/debug/screens/DebugSettingsProductsSection.h"
#include "features/debug/screens/DebugStatsOverlay.h"
#include "features/debug/screens/DebugToggleCull.h"
#include "features/debug/screens/DebugWidgetTester.h"
#include "features/debug/screens/GuildChallengeParticipationDebugView.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterDebugScreenTypes() {
    // The list names small parts as well as whole menus: DebugSettingsMenuLiveEventElement, for
    // one, is the row that DebugSettingsLiveEventsSection instantiates from a blueprint.
    engine::RegisterComponents<
        DebugSettingsMenu, DebugSettingsMenuSection, DebugSettingsMenuTab, DebugSettingsMenuButton,
        DebugSettingsMenuValueWidget, DebugSettingsMenuLiveEventElement, DebugSettingsExperiment,
        DebugSettingsExperimentButton, DebugSettingsLiveEventsSection, DebugSettingsProductsSection, DebugStatsOverlay,
        PlayerTemplatesMenu, PlayerTemplateElement, BugReportPopup, DebugOverlay, CheatInfoPopup,
        CheatControlledSceneNode, DebugOptionView, DebugDropDown, GuildChallengeParticipationDebugView,
        TransformPositionReporter, DebugWidgetTester, DebugToggleCull>();
}

void DeclareDebugMenus(MenuSystems& menus) {
    // The developers' tools exist only in builds that allow cheats, and need the game's services.
    const MenuSystems::RootServices& services = menus.services;
    // Each pointer that the callbacks below dereference is tested here, so a new dereference there
    // needs its own test in this condition. soundPlayer is not tested, because it is only passed
    // on as a pointer. When the condition fails, the registry's debug menu pointers are left as
    // they were.
    if (services.buildSettings != nullptr && services.buildSettings->allowCheats && services.gameServices != nullptr &&
        services.userProgression != nullptr && services.activeBuildSettings != nullptr &&
        services.debugMenu != nullptr && menus.settings != nullptr) {
        menus.debugSettingsMenu = &menus.CreateMenu<DebugSettingsMenu>(
            AssetBundleReference("ui/debug/debug_settings_menu.xml"),
            [&menus](DebugSettingsMenu& menu) {
                // Services are looked up when the callback runs, not when the menu is declared, so
                // they must still be set at that time.
                const MenuSystems::RootServices& root = menus.services;
                menu.Init(menus, *root.gameServices, *root.userProgression, *menus.settings, *root.buildSettings,
                          *root.activeBuildSettings, menus.gameConfig, *root.debugMenu);
            },
            true, MenuSystems::MetaToRelease);
        menus.playerTemplatesMenu = &menus.CreateMenu<PlayerTemplatesMenu>(
            AssetBundleReference("ui/debug/player_templates_menu.xml"),
            [&menus](PlayerTemplatesMenu& menu) {
                const MenuSystems::RootServices& root = menus.services;
                // The synchronizer comes out of debugMenu, which is why this menu depends on that
                // service too.
                menu.Init(menus, *root.userProgression, *root.gameServices, root.debugMenu->gameStateSynchronizer,
                          *root.buildSettings);
            },
            true, MenuSystems::MetaToRelease);
        menus.bugReportMenu = &menus.CreateMenu<BugReportPopup>(
            AssetBundleReference("ui/debug/bug_report_popup.xml"),
            [&menus](BugReportPopup& menu) { menu.Init(menus, *menus.settings); }, true, MenuSystems::MetaToRelease);
        // Unlike its four siblings, the overlay passes false and no MetaToRelease.
        menus.debugOverlay = &menus.CreateMenu<DebugOverlay>(
            AssetBundleReference("ui/debug/debug_overlay.xml"),
            [&menus](DebugOverlay& menu) {
                menu.Init(menus.services.userProgression, *menus.settings, menus.services.activeBuildSettings, menus,
                          menus.services.soundPlayer);
            },
            false);
        menus.cheatInfoPanel = &menus.CreateMenu<CheatInfoPopup>(
            AssetBundleReference("ui/debug/cheat_info_popup.xml"), [&menus](CheatInfoPopup& menu) { menu.Init(menus); },
            true, MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
