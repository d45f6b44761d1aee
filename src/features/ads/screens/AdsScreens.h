#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the ads screens' components and assets.
void RegisterAdsScreens();
/// Declares the ads menus in the registry as it is built.
void DeclareAdsMenus(MenuSystems& menus);

}  // namespace grix
