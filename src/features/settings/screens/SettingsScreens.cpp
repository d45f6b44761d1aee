/*
 * Registers the settings components by type and hands the menu registry two declarations, each
 * pairing an asset from the menu setup with a callback that initialises the menu. The callbacks
 * capture the registry by reference, so it has to outlive them. Of the registered components,
 * SettingsMenu and ConsentPopup are the two declared as menus here.
 */
#include "features/settings/screens/SettingsScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/settings/screens/AttPreConsentPopup.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/GameCenterConnectMenuFlow.h"
#include "features/settings/screens/KtfcPopup.h"
#include "features/settings/screens/RefundInfo.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/settings/screens/SettingsMenuDownloadSection.h"
#include "features/settings/screens/SignInPopups.h"
#include "features/settings/screens/UpdatedTerms.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterSettingsScreens() {
    engine::RegisterComponents<SettingsMenu, SettingsMenuDownloadSection, ConsentPopup, KtfcPopup, UpdatedTerms,
                               AttPreConsentPopup, RefundInfo>();
}

void DeclareSettingsMenus(MenuSystems& menus) {
    // The created menu's address is kept in the registry, which lets other code reach it; the
    // consent popup's result below is not kept.
    menus.settingsMenu = &menus.CreateMenu<SettingsMenu>(
        menus.menuSetup.settingsMenu,
        [&menus](SettingsMenu& menu) {
            // These members are read when the callback runs, not when the menu is declared. The
            // flow is passed as a raw pointer, so its ownership stays with the registry.
            menu.Init(menus, menus.services.activeBuildSettings, menus.services.soundPlayer,
                      menus.services.buildSettings, menus.services.gameServices, menus.settings,
                      menus.services.userProgression, menus.gameConfig, menus.services.logUploadManager,
                      menus.services.consentManager, menus.gameCenterConnectMenuFlow.get());
        },
        true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease | MenuSystems::GentleBattleToRelease);
    menus.CreateMenu<ConsentPopup>(
        menus.menuSetup.consentPopup, [&menus](ConsentPopup& menu) { menu.Init(&menus); }, true,
        MenuSystems::MetaToRelease);
}

}  // namespace grix
