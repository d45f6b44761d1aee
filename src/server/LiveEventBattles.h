#pragma once

#include "server/BattleRoad.h"

namespace grix {

/// The rules of every live-event battle: its event's time, the encounter's locks, start cooldown and energy, its wins,
/// boss hit points, damage and score. A mode whose locations also hold live-event battles hands those to these.
namespace LiveEventBattles {

BattleRules Rules();

}  // namespace LiveEventBattles

}  // namespace grix
