#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the store screens' components and assets.
void RegisterStoreScreens();
/// Declares the store menus in the registry as it is built.
void DeclareStoreMenus(MenuSystems& menus);

}  // namespace grix
