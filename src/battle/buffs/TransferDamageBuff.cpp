#include "battle/buffs/TransferDamageBuff.h"

#include <algorithm>

#include "base/Rounding.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// A share in percent of `product`, in single precision as the rule has it, and at least 1.
int PercentShare(int product) {
    return std::max(1, RoundToInt(static_cast<float>(product) / 100.0f));
}

}  // namespace

void TransferDamageBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, maxPercentFixed, maxPercentTimesSpellPower, maxValueIsSpellPower);
}

TransferDamageBuff::TransferDamageBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition) {}

bool TransferDamageBuff::SourceOk() const {
    const Unit* source = skillProperties.source;
    return source != nullptr && !source->IsDying() && !source->IsDead() && source->active && source->unitState &&
           !source->IsAttackingAndWillDieAfter();
}

void TransferDamageBuff::OnAdded(Unit& unit) {
    target = &unit;
    OnTransferred();
}

int TransferDamageBuff::CountFromHereToEnd() const {
    const std::vector<IBuff*>& buffs = target->GetBuffs();
    const auto self = std::ranges::find(buffs, this);
    return static_cast<int>(
        std::count_if(self, buffs.end(), [this](const IBuff* buff) { return buff->GetGroup() == GetGroup(); }));
}

int TransferDamageBuff::GetMaxTransferred(const DamageProperties& properties) const {
    if (definition.maxPercentFixed >= 1) {
        return PercentShare(definition.maxPercentFixed * properties.damage);
    }
    if (definition.maxPercentTimesSpellPower >= 1) {
        return PercentShare(definition.maxPercentTimesSpellPower * properties.damage *
                            skillProperties.source->GetSpellPower());
    }
    return definition.maxValueIsSpellPower ? skillProperties.source->GetSpellPower() : properties.damage;
}

std::optional<AttackResult> TransferDamageBuff::OnDamage(DamageProperties& properties) {
    // What was itself passed on is never passed on again.
    if (!SourceOk() || properties.damageType == DamageType::Transferred || target == nullptr) {
        return std::nullopt;
    }

    Unit& guardian = *skillProperties.source;
    const int sharers = std::max(1, CountFromHereToEnd());
    const int amount = std::min(GetMaxTransferred(properties), properties.damage / sharers);

    DamageProperties transferred(amount, properties.critDamage, DamageSource(target), guardian.GetPosition(), 0);
    transferred.damageType = DamageType::Transferred;
    transferred.hitId = properties.hitId;
    AttackResult result = guardian.Damage(transferred, false);

    // The protected unit shows no damage of its own for the part that was passed on.
    result.damage = 0;
    result.blockedDamage = 0;
    result.pointOfImpact = properties.pointOfImpact;
    properties.damage -= result.usedDamageFromAttack;
    properties.critDamage = std::max(0, properties.critDamage);

    // The last guardian in the list has the unit take the rest: no default damage follows a buff's result.
    if (sharers == 1 && properties.damage >= 1) {
        result.Add(target->DefaultDamage(properties));
    }
    onTargetHit(transferred);
    return result;
}

}  // namespace grix
