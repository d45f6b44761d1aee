#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the idols screens' components and assets.
void RegisterIdolScreens();
/// Declares the idols menus in the registry as it is built.
void DeclareIdolMenus(MenuSystems& menus);

}  // namespace grix
