/*
 * Hooks the rating popups into the menu framework. One function registers their component type,
 * and the other creates two menus while the registry is built. Both menus are the same class made
 * from different templates, and each receives its services, progression and config through Init.
 */
#include "features/rating/screens/RatingScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/rating/screens/RatePopup.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterRatingScreens() {
    engine::RegisterComponents<RatePopup>();
}

void DeclareRatingMenus(MenuSystems& menus) {
    // Init takes the progression by reference, so without one neither menu is created and both
    // registry pointers stay as they were.
    if (menus.services.userProgression != nullptr) {
        menus.ratePopup = &menus.CreateMenu<RatePopup>(
            menus.menuSetup.ratePopup,
            [&menus](RatePopup& menu) {
                menu.Init(menus, menus.services.gameServices, *menus.services.userProgression, menus.gameConfig,
                          menus.services.activeBuildSettings);
            },
            true);
        menus.hcSeedPopup = &menus.CreateMenu<RatePopup>(
            menus.menuSetup.hcSeedPopup,
            [&menus](RatePopup& menu) {
                menu.Init(menus, menus.services.gameServices, *menus.services.userProgression, menus.gameConfig,
                          menus.services.activeBuildSettings);
            },
            true);
    }
}

}  // namespace grix
