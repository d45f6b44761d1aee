#pragma once

#include "base/Enum.h"

namespace grix {

/// The kind of emblem that the pre- and post-game screens show for an encounter; it picks the screens' background
/// and colour grading.
GRIX_ENUM(CrestType, Normal, Elite, Boss, TreasureCaves, Dungeon, Bounty, Pvp, GuildBoss, GuildBossCrystal, BossArena,
          RainbowEvent, TreasureHuntEvent, Crusade, GuildChallenge);

}  // namespace grix
