/*
 * Blocks damage by setting fixedBlock on each hit, either from an amount per hit or from a total
 * that runs down. A non-zero absorbValue decides the amount; the total then only limits how long
 * the buff lasts.
 */
#include "battle/buffs/AbsorbBuff.h"

#include <algorithm>

namespace grix {

void AbsorbBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, duration, fixedAmountPerHit, spellPowerAmountPerHit, fixedTotalAmount, spellPowerTotalAmount);
}

AbsorbBuff::AbsorbBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition), turnsLeft(definition.duration) {
    absorbValue = GetAbsorbValue();
}

int AbsorbBuff::GetAbsorbValue() const {
    // A fixed amount wins over spell power. A result of 0 makes GetValue work from the total
    // instead.
    if (definition.fixedAmountPerHit > 0) {
        return definition.fixedAmountPerHit;
    }
    return definition.spellPowerAmountPerHit ? skillProperties.spellPower : 0;
}

int AbsorbBuff::GetTotal() const {
    return definition.spellPowerTotalAmount ? skillProperties.spellPower : definition.fixedTotalAmount;
}

int AbsorbBuff::GetValue() const {
    if (absorbValue != 0) {
        return absorbValue;
    }
    return std::max(0, GetTotal() - totalDamageAbsorbed);
}

std::optional<AttackResult> AbsorbBuff::OnDamage(DamageProperties& properties) {
    IBuff::OnDamage(properties);

    const int absorbed = std::min(GetValue(), properties.damage);
    totalDamageAbsorbed += absorbed;
    const int total = GetTotal();
    // A total of 0 sets no limit. With 10 per hit and a total of 20, the second hit of 10 or more
    // ends the buff.
    if (absorbed == 0 || (total >= 1 && totalDamageAbsorbed >= total)) {
        done = true;
    }
    properties.fixedBlock = absorbed;
    return std::nullopt;
}

void AbsorbBuff::Stack(IBuff& buff) {
    const auto* offered = dynamic_cast<const AbsorbBuff*>(&buff);
    if (offered == nullptr) {
        return;
    }

    turnsLeft = std::max(turnsLeft, offered->turnsLeft);
    // Capped by this buff's own potency: 4 plus 3 with a potency of 5 gives 5.
    absorbValue = std::min(skillProperties.potency, absorbValue + offered->absorbValue);
    OnStack();
}

bool AbsorbBuff::RemoveContribution(int value) {
    absorbValue -= value;
    return absorbValue < 1;
}

}  // namespace grix
