#pragma once

#include "base/Enum.h"

namespace grix {

/// The ways to play. DwarvenDwellings are the treasure caves, TeamChallenge is the guild challenge.
GRIX_ENUM(GameMode, Campaign, DwarvenDwellings, Bounties, Pvp, Crusade, GuildBoss, TreasureHunt, HeroChallenge,
          TeamChallenge, BossArena);

}  // namespace grix
