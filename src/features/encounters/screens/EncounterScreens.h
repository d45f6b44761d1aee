#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the encounters screens' components and assets.
void RegisterEncounterScreens();
/// Declares the encounters menus in the registry as it is built.
void DeclareEncounterMenus(MenuSystems& menus);

}  // namespace grix
