#include "features/referral/screens/ReferralScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterReferralScreens() {
    engine::RegisterComponents<PlayerInfoElement, PlayerInfoSummaryElement, ReferralProgramMenu>();
}

void DeclareReferralMenus(MenuSystems& menus) {
    if (menus.services.userProgression == nullptr) {
        return;
    }
    menus.referralProgramMenu = &menus.CreateMenu<ReferralProgramMenu>(
        menus.menuSetup.referralProgramMenu, [&menus](ReferralProgramMenu& menu) { menu.Init(menus.menuReference); },
        true, MenuSystems::MiscToClose);
}

}  // namespace grix
