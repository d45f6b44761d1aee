#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the world menu screens' components and assets.
void RegisterWorldMenuScreens();
/// Declares the world menu menus in the registry as it is built.
void DeclareWorldMenuMenus(MenuSystems& menus);

}  // namespace grix
