/*
 * Fixes a crit bonus when the debuff is built and offers it to attacks on the unit until the turn
 * count reaches the duration. Stacking only resets that count, so the bonus and its luck roll are
 * never renewed.
 */
#include "battle/buffs/CritDebuff.h"

#include "battle/definitions/UnitRules.h"
#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void CritDebuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, duration, spellPowerToCrit, skillPowerToCrit, rollForExtraCrit, fixedCritChance,
                critMultiplier);
}

CritDebuff::CritDebuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition) {
    critValue = GetCrit();
}

// Runs from the constructor, after the base has set target. Another call would draw from the
// game's random numbers again.
int CritDebuff::GetCrit() {
    SkillProperties& p = skillProperties;
    const UnitAbilityStats s = p.skillStats.value_or(UnitAbilityStats());

    int crit = definition.fixedCritChance;
    // A fixed chance of 1 or more wins over both powers. Otherwise a spell power of 3 with a
    // multiplier of 10 gives 30.
    if (crit < 1) {
        if (definition.spellPowerToCrit) {
            crit = p.spellPower * definition.critMultiplier;
        } else if (definition.skillPowerToCrit) {
            crit = s.power * definition.critMultiplier;
        } else {
            crit = 0;
        }
    }

    if (definition.rollForExtraCrit) {
        Unit& roller = p.source != nullptr ? *p.source : *target;
        const int rolls = UnitCalculator::GetNumSuccessfulRolls(s.roll, s.luck, roller.GetGameRandom());
        if (rolls > 0) {
            p.luckyResult = true;
        }
        // The rolls add to a fixed chance too: 30 with two successes and a multiplier of 10
        // becomes 50.
        crit += rolls * definition.critMultiplier;
    }
    return crit;
}

void CritDebuff::OnAdded(Unit& unit) {
    target = &unit;
    OnTransferred();
}

std::optional<AttackModifier> CritDebuff::GetAttackModifier() const {
    return AttackModifier{.increasedCritChance = critValue};
}

void CritDebuff::Stack(IBuff&) {
    turn = 0;
    OnStack();
}

// The debuff with fewer turns passed wins; on a tie the other one stays.
bool CritDebuff::Compare(const IBuff& other) const {
    const auto* debuff = dynamic_cast<const CritDebuff*>(&other);
    return debuff != nullptr && turn < debuff->turn;
}

bool CritDebuff::RemoveContribution(int) {
    GrixLogger::LogError("RemoveContribution called on CritDebuff, what does this mean?");
    return false;
}

}  // namespace grix
