#pragma once

namespace grix {

class MenuSystems;

/// The components that the tournament's templates name.
void RegisterTournamentScreens();
/// The tournament's menus in the registry.
void DeclareTournamentMenus(MenuSystems& menus);

}  // namespace grix
