#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the schedules screens' components and assets.
void RegisterScheduleScreens();
/// Declares the schedules menus in the registry as it is built.
void DeclareScheduleMenus(MenuSystems& menus);

}  // namespace grix
