/*
 * Sets the taunt flag on a unit when the buff is added and clears it on removal, which damage can
 * bring about early if the definition asks for it.
 */
#include "battle/buffs/TauntBuff.h"

#include "battle/units/Unit.h"

namespace grix {

void TauntBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, removedAfterBeingHit);
}

TauntBuff::TauntBuff(const Definition& definition, Unit& target, SkillProperties properties, GameEvents& gameEvents)
    : IBuff(definition.id, target, std::move(properties)), definition(definition), gameEvents(gameEvents) {}

void TauntBuff::OnAdded(Unit& unit) {
    target = &unit;
    unit.SetFlag(Unit::UnitFlags::Taunt);
    OnTransferred();
}

void TauntBuff::OnRemovedInternal() {
    // Marked done even without a unit, when there is no flag to clear.
    done = true;
    if (target != nullptr) {
        target->RemoveFlag(Unit::UnitFlags::Taunt);
    }
}

void TauntBuff::AfterDamage(const AttackResult&) {
    if (definition.removedAfterBeingHit && target != nullptr) {
        target->RemoveBuff(*this);
    }
}

}  // namespace grix
