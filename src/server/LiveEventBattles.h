#pragma once

#include <vector>

#include "server/BattleGate.h"
#include "server/BattleRoad.h"

namespace grix {

struct GameRoundRecord;
struct UnitTypeConfig;

/// The rules of every live-event battle: its event's time, the encounter's locks, start cooldown and energy, its wins,
/// boss hit points, damage and score. A mode whose locations also hold live-event battles hands those to these.
namespace LiveEventBattles {

BattleRules Rules();

/// The modes' loot units that the live-event battle of the round drops, and how: a treasure hunt's loot unit, up to
/// the score that wins the hunt's battle, and the firestones of the treasure caves' event, which stand on the board.
std::vector<BattleGate::LootUnitDrops> LootUnits(const GameEventContext& context, const GameRoundRecord& round);

}  // namespace LiveEventBattles

}  // namespace grix
