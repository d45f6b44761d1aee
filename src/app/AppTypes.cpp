/*
 * Makes the start-up's components, loader data and popups known to the engine and the menus, and
 * gathers the registration of all client types into one call. RegisterClientTypes reaches
 * RegisterAppTypes only indirectly, through the folder table that RegisterClientScreens walks; the
 * same table leads to DeclareAppMenus.
 */
#include "app/AppTypes.h"

#include "app/ClientScreens.h"
#include "app/LoaderData.h"
#include "app/LoadingScreen.h"
#include "app/SplashScreen.h"
#include "app/SplashScreenLoading.h"
#include "app/SplashScreenSnowDissolve.h"
#include "app/downloads/UpdateClientPopup.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "core/engine/CoreTypes.h"
#include "engine/EngineTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "presentation/effects/EffectsTypes.h"
#include "presentation/sound/SoundTypes.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/bundles/DownloadScreen.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterAppTypes() {
    engine::RegisterComponents<Globals, Loader, LoadingScreen, SplashScreen, SplashScreenLoading,
                               SplashScreenSnowDissolve, DownloadPopup, DownloadScreen, UpdateClientPopup>();
    engine::RegisterDataAssets<LoaderData>();
}

void DeclareAppMenus(MenuSystems& menus) {
    // The stored pointer is the address of the menu that CreateMenu returns by reference. The
    // lambda captures the registry by reference, so the registry must outlive it.
    menus.updateClientPopup = &menus.CreateMenu<UpdateClientPopup>(
        menus.menuSetup.updateClientPopup,
        [&menus](UpdateClientPopup& menu) { menu.Init(menus, menus.services.activeBuildSettings); }, true);
    // Without a downloader the popup is not declared and its pointer is left alone, so users of it
    // must allow for that. The test also makes the dereference in the lambda valid.
    if (menus.services.assetBundleDownloader != nullptr) {
        menus.downloadPopup = &menus.CreateMenu<DownloadPopup>(
            menus.menuSetup.downloadPopup,
            [&menus](DownloadPopup& menu) {
                menu.Init(menus, menus.services.gameEventService, *menus.services.assetBundleDownloader);
            },
            true);
    }
}

void RegisterClientTypes() {
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterLogicTypes();
    RegisterEffectsTypes();
    RegisterSoundTypes();
    RegisterClientScreens();
}

}  // namespace grix
