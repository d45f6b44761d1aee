#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the treasure caves screens' components.
void RegisterTreasureCavesScreens();
/// The treasure caves' menus: the overview, a cave's screen and its harvest-complete popup.
void DeclareTreasureCavesMenus(MenuSystems& menus);

}  // namespace grix
