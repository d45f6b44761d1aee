#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the quests screens' components and assets.
void RegisterQuestScreens();
/// Declares the quests menus in the registry as it is built.
void DeclareQuestMenus(MenuSystems& menus);

}  // namespace grix
