#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the post-game screens' components and assets.
void RegisterPostGameScreens();
/// Declares the post-game menus in the registry as it is built.
void DeclarePostGameMenus(MenuSystems& menus);

}  // namespace grix
