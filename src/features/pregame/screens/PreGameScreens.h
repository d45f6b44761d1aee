#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the pre-game screens' components and assets.
void RegisterPreGameScreens();
/// Declares the pre-game menus in the registry as it is built.
void DeclarePreGameMenus(MenuSystems& menus);

}  // namespace grix
