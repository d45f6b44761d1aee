/*
 * Counts turn ends down and kills the unit on the step from 1 to 0.
 */
#include "battle/buffs/DieBuff.h"

#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void DieBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, afterFixedTurns, afterEvolveTurns);
}

DieBuff::DieBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition) {
    // The extra 1 is the turn end that kills: a fixed wait of 2 starts at 3 and kills at the third
    // turn end. With neither wait set the count starts at -1 and only falls.
    if (definition.afterFixedTurns >= 0) {
        turnsLeft = definition.afterFixedTurns + 1;
    } else {
        turnsLeft = definition.afterEvolveTurns ? 1 : -1;
    }
    if (definition.afterEvolveTurns) {
        turnsLeft += skillProperties.skillStats.value_or(UnitAbilityStats()).evolve;
    }
}

void DieBuff::StepEndTurn() {
    const int before = turnsLeft--;
    if (before == 1) {
        // Set before Kill, so that code reached from there already sees the buff as done.
        done = true;
        if (target != nullptr) {
            target->Kill();
        }
    }
}

bool DieBuff::RemoveContribution(int) {
    GrixLogger::LogError("RemoveContribution called on DieBuff, what does this mean?");
    return false;
}

}  // namespace grix
