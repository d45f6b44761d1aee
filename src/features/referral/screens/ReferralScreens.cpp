/*
 * Makes the referral components known to the engine and creates the three referral menus, keeping
 * a pointer to each in MenuSystems for other code to open them.
 */
#include "features/referral/screens/ReferralScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "features/referral/screens/ReferralRewardPopup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterReferralScreens() {
    engine::RegisterComponents<PlayerInfoElement, PlayerInfoSummaryElement, ReferralProgramMenu, ReferralCTAPopup,
                               ReferralRewardPopup>();
}

void DeclareReferralMenus(MenuSystems& menus) {
    // Without a user progression no menu is created and the three pointers are left as they were,
    // so callers have to allow for that. The call-to-action popup's setup dereferences this
    // pointer.
    if (menus.services.userProgression == nullptr) {
        return;
    }
    // The setup lambdas hold menus by reference, so it has to outlive them.
    menus.referralProgramMenu = &menus.CreateMenu<ReferralProgramMenu>(
        menus.menuSetup.referralProgramMenu, [&menus](ReferralProgramMenu& menu) { menu.Init(menus.menuReference); },
        true, MenuSystems::MiscToClose);
    menus.referralCTAPopup = &menus.CreateMenu<ReferralCTAPopup>(
        menus.menuSetup.referralCTAPopup,
        [&menus](ReferralCTAPopup& popup) { popup.Init(menus, menus.menuSetup, *menus.services.userProgression); },
        true, MenuSystems::None);
    menus.referralRewardPopup = &menus.CreateMenu<ReferralRewardPopup>(
        menus.menuSetup.referralRewardPopup, [&menus](ReferralRewardPopup& popup) { popup.Init(menus.menuReference); },
        true, MenuSystems::None);
}

}  // namespace grix
