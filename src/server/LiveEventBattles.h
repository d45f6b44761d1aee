#pragma once

#include <vector>

#include "server/BattleRoad.h"

namespace grix {

struct GameRoundRecord;
struct UnitTypeConfig;

/// The rules of every live-event battle: its event's time, the encounter's locks, start cooldown and energy, its wins,
/// boss hit points, damage and score. A mode whose locations also hold live-event battles hands those to these.
namespace LiveEventBattles {

BattleRules Rules();

/// The modes' loot units that the live-event battle of the round drops: a treasure hunt's loot unit, and the
/// firestones of the treasure caves' event.
std::vector<const UnitTypeConfig*> LootUnits(const GameEventContext& context, const GameRoundRecord& round);

}  // namespace LiveEventBattles

}  // namespace grix
