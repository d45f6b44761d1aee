#pragma once

namespace grix {

class MenuSystems;

/// The guild boss raid's components, for templates to name.
void RegisterGuildBossScreens();
/// The raid's menus in the registry.
void DeclareGuildBossMenus(MenuSystems& menus);

}  // namespace grix
