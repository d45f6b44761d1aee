#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the referral screens' components.
void RegisterReferralScreens();
/// Declares the referral programme screen in the registry.
void DeclareReferralMenus(MenuSystems& menus);

}  // namespace grix
