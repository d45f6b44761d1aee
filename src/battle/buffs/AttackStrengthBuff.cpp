/*
 * Collects the damage its unit takes, up to a cap, and pays it out as strength when the unit
 * starts an attack, which also ends the buff. Counting takes two steps: OnDamage knows the source
 * and decides whether the hit counts, then AfterDamage knows the result and adds it. The flag
 * countNextResult links the two, so they must run in that order for each hit.
 */
#include "battle/buffs/AttackStrengthBuff.h"

#include <algorithm>

#include "base/Rounding.h"
#include "battle/units/Unit.h"

namespace grix {

void AttackStrengthBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, cappedBySpellPower, spellPowerMultiplier, increasedByAnyDamage, increasedByFriendlyDamage,
                alsoIncreasedByBlockedDamage);
}

AttackStrengthBuff::AttackStrengthBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition) {
    if (definition.cappedBySpellPower) {
        // A multiplier of 0 or less counts as 1. The cap is worked out once: 30 spell power times
        // 1.5 gives 45, whatever the spell power becomes later.
        const float multiplier = definition.spellPowerMultiplier > 0 ? definition.spellPowerMultiplier : 1.0f;
        cap = RoundToInt(multiplier * static_cast<float>(target.GetSpellPower()));
    }
    onTargetStartAttack.Subscribe(this, &AttackStrengthBuff::OnStartAttack);
}

void AttackStrengthBuff::Add(int amount) {
    // RemoveContribution passes a negative amount to take value away.
    value = std::min(cap, value + amount);
}

std::optional<AttackResult> AttackStrengthBuff::OnDamage(DamageProperties& properties) {
    countNextResult = definition.increasedByAnyDamage || (definition.increasedByFriendlyDamage && target != nullptr &&
                                                          properties.source.side == target->GetSide());
    return std::nullopt;
}

void AttackStrengthBuff::AfterDamage(const AttackResult& result) {
    if (countNextResult) {
        Add(result.damage + (definition.alsoIncreasedByBlockedDamage ? result.blockedDamage : 0));
    }
    countNextResult = false;
}

void AttackStrengthBuff::OnStartAttack() {
    done = true;
    if (target != nullptr) {
        target->AddStrength(value, {.ignoreStrengthCeiling = true});
    }
    // Cleared so that another start of an attack cannot pay out the same strength again.
    value = 0;
}

void AttackStrengthBuff::OnAdded(Unit& unit) {
    target = &unit;
    OnTransferred();
}

void AttackStrengthBuff::Stack(IBuff& buff) {
    Add(buff.GetValue());
    OnStack();
}

bool AttackStrengthBuff::RemoveContribution(int contribution) {
    Add(-contribution);
    return contribution < 1;
}

}  // namespace grix
