#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the guild screens' components.
void RegisterGuildScreens();
/// Declares the guild screen, the guild info slide-up and the guild chat slide-up.
void DeclareGuildMenus(MenuSystems& menus);

}  // namespace grix
