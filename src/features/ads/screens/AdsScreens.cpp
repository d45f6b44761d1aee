/*
 * Connects the ad transition and the attempt pips to the engine's component registry, and creates
 * the transition's menu from the template held in the menu setup.
 */
#include "features/ads/screens/AdsScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/ads/screens/AdAttemptWidget.h"
#include "features/ads/screens/AdsSequence.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterAdsScreens() {
    engine::RegisterComponents<AdsSequence, AdAttemptWidget>();
}

void DeclareAdsMenus(MenuSystems& menus) {
    // The lambda keeps the registry by reference, so the registry must outlive it; sound player
    // and settings are read when the lambda runs, not here.
    menus.adsSequence = &menus.CreateMenu<AdsSequence>(
        menus.menuSetup.adsSequence,
        [&menus](AdsSequence& menu) { menu.Init(menus, menus.services.soundPlayer, menus.settings); }, true,
        MenuSystems::MetaToRelease);
}

}  // namespace grix
