#pragma once

#include "base/Enum.h"

namespace grix {

/// The six main screens of the meta game, between which the world menu's bottom bar and the navigation switch.
GRIX_ENUM(WorldMenuScreen, Store = 0, Team = 1, Play = 2, Guild = 3, HeroProfile = 4, BattlePass = 5);

/// What the play area shows: the list of game modes, or the campaign world map with the play area's overlay.
GRIX_ENUM(GameModesMenuDisplayMode, GameModeScreen = 0, CampaignOverlay = 1, None = 2);

}  // namespace grix
