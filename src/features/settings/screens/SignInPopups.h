#pragma once

#include "base/Tracked.h"

namespace grix {

class GooglePlayService;
class MenuSystems;

/// Shows what the Google Play sign-in asks the player: its notices, its messages, whether to switch to the account
/// that owns the identity, and that the switch is done. Built by the menu registry once the menus exist.
class SignInPopups : public Tracked {
public:
    SignInPopups(MenuSystems& menuSystems, GooglePlayService& googlePlayService);

private:
    MenuSystems& menuSystems;
};

}  // namespace grix
