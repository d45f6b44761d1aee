/*
 * Works out the damage per turn once, at construction, then deals it at each turn start while
 * counting the turns down. Stacking and the value methods change that stored damage; the
 * definition is not consulted for it again.
 */
#include "battle/buffs/DotBuff.h"

#include <algorithm>

#include "battle/definitions/UnitRules.h"
#include "battle/units/Unit.h"

namespace grix {

void DotBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, duration, baseDamage, spellPower, skillPower, rollForExtra, evolve, buffGroup);
}

DotBuff::DotBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition), turnsLeft(definition.duration) {
    SkillProperties& p = skillProperties;
    const UnitAbilityStats s = p.skillStats.value_or(UnitAbilityStats());
    damage = definition.baseDamage + (definition.spellPower ? p.spellPower : 0) +
             (definition.skillPower ? s.power : 0) + (definition.evolve ? s.evolve : 0);

    if (definition.rollForExtra) {
        // Without a source the afflicted unit supplies the random numbers, so the roll still takes
        // place.
        Unit& roller = p.source != nullptr ? *p.source : target;
        const int rolls = UnitCalculator::GetNumSuccessfulRolls(s.roll, s.luck, roller.GetGameRandom());
        if (rolls > 0) {
            p.luckyResult = true;
        }
        damage += rolls;
    }
}

bool DotBuff::IsValid(const Unit& forUnit) const {
    return !forUnit.IsWall() && !forUnit.IsEthereal() && damage > 0;
}

void DotBuff::OnAdded(Unit& unit) {
    target = &unit;
    OnTransferred();
}

void DotBuff::StepStartTurn() {
    if (target == nullptr) {
        return;
    }

    // A new record each turn, so what the unit's buffs write into one hit does not carry over to
    // the next.
    DamageProperties hit(damage, 0, skillProperties.damageSource, target->GetPosition(), 0);
    target->Damage(hit);
    // Comes after the hit and touches no target, which the hit may have cleared. If the hit led to
    // Destroy, the count goes from 0 to -1 and IsDone still holds.
    --turnsLeft;
}

void DotBuff::Stack(IBuff& buff) {
    const auto* offered = dynamic_cast<const DotBuff*>(&buff);
    if (offered == nullptr) {
        return;
    }

    turnsLeft = std::max(turnsLeft, offered->turnsLeft);
    // This buff's potency is the cap, not the offered one's: with a potency of 10, damage 6 and 7
    // give 10.
    damage = std::min(skillProperties.potency, damage + offered->damage);
    OnStack();
}

bool DotBuff::ShouldAddInsteadOfStack(const IBuff& buff) const {
    return dynamic_cast<const DotBuff*>(&buff) == nullptr;
}

bool DotBuff::Compare(const IBuff& other) const {
    const auto* dot = dynamic_cast<const DotBuff*>(&other);
    return dot != nullptr && turnsLeft > dot->turnsLeft;
}

void DotBuff::DecreaseValue(int decreaseAmount) {
    // Stops at 0 but does not end the buff, whose IsDone looks only at the turns and the target.
    damage = std::max(0, damage - decreaseAmount);
}

bool DotBuff::RemoveContribution(int value) {
    damage -= value;
    return damage < 1;
}

}  // namespace grix
