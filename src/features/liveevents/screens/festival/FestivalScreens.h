#pragma once

namespace grix {

class MenuSystems;

/// The components of the festival's screens, for their templates.
void RegisterFestivalScreens();
/// Declares the festival's menus in the registry as it is built.
void DeclareFestivalMenus(MenuSystems& menus);

}  // namespace grix
