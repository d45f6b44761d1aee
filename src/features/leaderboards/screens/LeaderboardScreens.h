#pragma once

namespace grix {

class MenuSystems;

/// Lets templates name the leaderboard, tier reward and reward overview screens' components.
void RegisterLeaderboardScreens();
/// Declares the tier-up popups, the progress reward overview and the rewards overviews in the registry.
void DeclareLeaderboardMenus(MenuSystems& menus);

}  // namespace grix
