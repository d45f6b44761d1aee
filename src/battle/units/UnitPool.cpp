/*
 * Keeps a growing list of units and reuses inactive ones before it makes more; lookups by id
 * answer only for active units.
 */
#include "battle/units/UnitPool.h"

#include <algorithm>

#include "battle/units/Unit.h"

namespace grix {

UnitPool::UnitPool(Board& board, Board& otherBoard, BehaviorFactory& behaviorFactory)
    : board(board), otherBoard(otherBoard), behaviorFactory(behaviorFactory) {}

UnitPool::~UnitPool() = default;

void UnitPool::FixedUpdate() {
    // By index: a unit that is made during the walk gets its first tick in it.
    for (size_t i = 0; i < pool.size(); ++i) {
        if (Unit& unit = *pool[i]; unit.active) {
            unit.FixedUpdate();
        }
    }
}

Unit& UnitPool::GetUnit() {
    // Until the unit from the last call turns active, another call finds the same object again and
    // gives it a newer id.
    const auto spare = std::ranges::find(pool, false, &Unit::active);
    Unit& unit =
        spare != pool.end() ? **spare : *pool.emplace_back(std::make_unique<Unit>(board, otherBoard, behaviorFactory));
    unit.id = unitIdCounter++;
    return unit;
}

Unit* UnitPool::GetActiveUnit(int unitId) const {
    // An inactive unit keeps its last id until reuse, so a match must also be active.
    const auto found = std::ranges::find(pool, unitId, &Unit::id);
    return found != pool.end() && (*found)->active ? found->get() : nullptr;
}

}  // namespace grix
