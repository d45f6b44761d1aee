/*
 * Writes a block into each hit of the matching damage type and leaves the damage itself to the
 * unit.
 */
#include "battle/buffs/ResistBuff.h"

namespace grix {

void ResistBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, damageType, duration, fixedPercent);
}

ResistBuff::ResistBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition), turnsLeft(definition.duration) {}

std::optional<AttackResult> ResistBuff::OnDamage(DamageProperties& properties) {
    if (properties.damageType == definition.damageType) {
        // Multiplying before the integer division keeps the share: 25 percent of 10 is 250 / 100,
        // so 2, where 25 / 100 first would give 0.
        properties.fixedBlock = definition.fixedPercent * properties.damage / 100;
    }
    return std::nullopt;
}

}  // namespace grix
