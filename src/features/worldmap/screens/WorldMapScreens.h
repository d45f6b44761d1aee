#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the world map screens' components and assets.
void RegisterWorldMapScreens();
/// Declares the world map menus in the registry as it is built.
void DeclareWorldMapMenus(MenuSystems& menus);

}  // namespace grix
