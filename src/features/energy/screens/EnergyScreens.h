#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the energy screens' components and assets.
void RegisterEnergyScreens();
/// Declares the energy menus in the registry as it is built.
void DeclareEnergyMenus(MenuSystems& menus);

}  // namespace grix
