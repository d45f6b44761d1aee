/*
 * Connects the battle pass screens to the menu framework in two separate steps. One registers the
 * component types that the screens are built from. The other creates the claim popup and the VIP
 * purchase popup as menus and stores their addresses in the registry it is given.
 */
#include "features/battlepass/screens/BattlePassScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassScreenTypes.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterBattlePassScreens() {
    RegisterBattlePassScreenTypes();
}

void DeclareBattlePassMenus(MenuSystems& menus) {
    // Without user progression neither menu is created and both registry pointers keep the value
    // they had, so code that reads them has to allow for that.
    if (menus.services.userProgression != nullptr) {
        menus.battlePassEndedPopup = &menus.CreateMenu<BattlePassClaimPopup>(
            menus.menuSetup.battlePassEndedPopup,
            [&menus](BattlePassClaimPopup& menu) { menu.Init(menus.menuReference); }, true, MenuSystems::MetaToRelease);
        menus.battlePassPurchaseVipPopup = &menus.CreateMenu<BattlePassPurchaseVipProductPopup>(
            menus.menuSetup.battlePassPurchaseVipPopup,
            [&menus](BattlePassPurchaseVipProductPopup& menu) { menu.Init(menus.menuReference); }, true,
            MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
