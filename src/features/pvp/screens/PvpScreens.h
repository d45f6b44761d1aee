#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the PvP screens' components and assets.
void RegisterPvpScreens();
/// Declares the arena's menus in the registry.
void DeclarePvpMenus(MenuSystems& menus);

}  // namespace grix
