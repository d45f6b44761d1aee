/*
 * Shortens a unit's attack delay by one after each finished attack, by lowering the value that its
 * state resets to.
 */
#include "battle/behaviors/bosses/TreasureGnomeBehavior.h"

#include <algorithm>

#include "battle/units/Unit.h"

namespace grix {

void TreasureGnomeBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, startAttackDelay);
}

TreasureGnomeBehavior::TreasureGnomeBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), attackDelay(definition.startAttackDelay) {
    unit.SetAttackDelay(definition.startAttackDelay);
}

void TreasureGnomeBehavior::OnAttackDone(Skill& /*skill*/) {
    // A start delay of 2 gives resets to 1, then 0, where it stays.
    attackDelay = std::max(0, attackDelay - 1);
    parentUnit.RequireState().resetAttackDelay = attackDelay;
}

}  // namespace grix
