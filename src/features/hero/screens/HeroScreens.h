#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the hero screens' components and assets.
void RegisterHeroScreens();
/// Declares the hero menus in the registry as it is built.
void DeclareHeroMenus(MenuSystems& menus);

}  // namespace grix
