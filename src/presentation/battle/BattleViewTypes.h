#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the battle views' components and assets.
void RegisterBattleViewTypes();
/// Declares the battle's menus (the HUD, the in-game menu) in the registry as it is built.
void DeclareBattleViewMenus(MenuSystems& menus);

}  // namespace grix
