#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the profile screens' components.
void RegisterProfileScreens();
/// Declares the player profile popup, the edit-profile popup and the country picker in the registry.
void DeclareProfileMenus(MenuSystems& menus);

}  // namespace grix
