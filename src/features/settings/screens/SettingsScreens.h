#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the settings screens' components and assets.
void RegisterSettingsScreens();
/// Declares the settings menus in the registry as it is built.
void DeclareSettingsMenus(MenuSystems& menus);

}  // namespace grix
