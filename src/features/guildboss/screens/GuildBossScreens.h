#pragma once

namespace grix {

class GuildBossPlayerBuffsPopup;
class GuildBossSeasonResetPopup;
class MenuSystems;

/// The guild boss raid's components, for templates to name.
void RegisterGuildBossScreens();
/// The raid's menus in the registry.
void DeclareGuildBossMenus(MenuSystems& menus);

/// The raid's popups that the registry holds for it: made on first use when `canCreate`, else only one that exists.
GuildBossSeasonResetPopup* GetGuildBossSeasonResetPopup(MenuSystems& menus, bool canCreate = true);
GuildBossPlayerBuffsPopup* GetGuildBossPlayerBuffsPopup(MenuSystems& menus, bool canCreate = true);

}  // namespace grix
