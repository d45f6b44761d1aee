#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the bounties screens' components and assets.
void RegisterBountyScreens();
/// Declares the bounties' menus in the registry.
void DeclareBountyMenus(MenuSystems& menus);

}  // namespace grix
