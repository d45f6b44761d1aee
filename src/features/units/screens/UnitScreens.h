#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the units screens' components and assets.
void RegisterUnitScreens();
/// Declares the units menus in the registry as it is built.
void DeclareUnitMenus(MenuSystems& menus);

}  // namespace grix
