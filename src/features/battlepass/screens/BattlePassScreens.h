#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the battle pass screens' components and assets.
void RegisterBattlePassScreens();
/// Declares the battle pass menus in the registry as it is built.
void DeclareBattlePassMenus(MenuSystems& menus);

}  // namespace grix
