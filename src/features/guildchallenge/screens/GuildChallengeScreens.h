#pragma once

namespace grix {

class MenuSystems;

/// The components that the guild challenge's templates name.
void RegisterGuildChallengeScreens();
/// The guild challenge's menus in the registry.
void DeclareGuildChallengeMenus(MenuSystems& menus);

}  // namespace grix
