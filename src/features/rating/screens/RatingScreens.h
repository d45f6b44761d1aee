#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the rating screens' components and assets.
void RegisterRatingScreens();
/// Declares the rating menus in the registry as it is built.
void DeclareRatingMenus(MenuSystems& menus);

}  // namespace grix
