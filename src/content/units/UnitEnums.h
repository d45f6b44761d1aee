#pragma once

#include "base/Enum.h"

namespace grix {

GRIX_ENUM(UnitRole, Tank, Damage, Support, None);

/// Called the creature's class in the menus.
GRIX_ENUM(UnitRace, Warriors, Beasts, SmallFolk, Spirits, Critters, Wyrms, Wights);

/// The two abilities that every creature has.
GRIX_ENUM(UnitAbility, Attack, Spell);

/// A unit's stats under the names that the player sees.
GRIX_ENUM(UnitStatType, Strength, Ability, Growth, SyncBonus, MergeBonus, Hold, Critical, Block, StrengthCeiling,
          CriticalMultiplier, Large, Shape);

/// The stat that a rune slot raises.
GRIX_ENUM(UnitUpgrade, Strength, SpellPower, Growth, Link, Fuse, Crit, Block, Large, Shape);

}  // namespace grix
