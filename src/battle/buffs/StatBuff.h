#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "content/units/UnitStats.h"

namespace grix {

struct StatBuffDefinition : BuffDefinition {
    /// Turns; 0 or less for no limit.
    int duration = 0;
    bool removedAfterBeingHit = false;

    // Strength. The multiplier applies to the fixed, spell power and strength parts only.
    int fixedStrength = 0;
    bool strengthToStrength = false;
    bool spellPowerToStrength = false;
    bool abilityPowerToStrength = false;
    bool abilityEvolveToStrength = false;
    bool rollForExtraStrength = false;

    // Growth, without the multiplier
    bool abilityPowerToGrow = false;
    bool abilityEvolveToGrow = false;
    bool rollForExtraGrow = false;

    int fixedSpellPower = 0;
    bool spellPowerToSpellPower = false;

    int fixedBlockChance = 0;
    bool addEvolveToBlock = false;

    int fixedCritChance = 0;
    bool addSpellPowerPercentToCrit = false;
    bool addEvolveToCrit = false;
    bool addSkillPowerToCrit = false;
    bool addLuckToCrit = false;

    int multiplier = 1;
    BuffGroup buffGroup = BuffGroup::None;
    /// A strength boost stays, and is not used up by being applied.
    bool dontConsume = false;
    bool ignoreStrengthCeiling = true;
    /// Given to the caster, from the buffed unit, when the stats were applied.
    const BuffDefinition* returnBuffOnSuccessfulApply = nullptr;

    void Describe(Archive& archive) override;
};

/// Raises a unit's stats while it charges an attack, attacks or stands as a wall; on any other unit the values wait
/// until its form changes. A pure strength boost is used up at once: the strength stays, and the buff ends.
class StatBuff final : public IBuff {
public:
    using Definition = StatBuffDefinition;

    StatBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return definition.buffGroup; }
    bool Compare(const IBuff& other) const override;
    bool IsDone() const override;
    void Stack(IBuff& buff) override;
    bool ShouldAddInsteadOfStack(const IBuff&) const override { return done; }
    bool IsValid(const Unit&) const override { return GetValue() > 0; }
    /// The first of strength, spell power, growth, link bonus, crit and block chance that is not 0.
    int GetValue() const override;
    bool RemoveContribution(int value) override;

    void OnAdded(Unit& unit) override;
    void OnStacked() override { ActivateReturnBuff(); }
    void Destroy() override { done = true; }
    void StepStartTurn() override;
    void OnTargetChangeForm() override;
    void AfterDamage(const AttackResult& result) override;

    /// Applies `multiplier` times the stats to the unit; false, and dormant, when the unit cannot take them now.
    bool AddStatsToUnit(const SecuredUnitStats& stats, int multiplier);
    /// Gives the caster the return buff, sourced by the buffed unit.
    void ActivateReturnBuff();

    const Definition& definition;
    int turnsLeft;
    /// The values wait for the unit to charge or wall up.
    bool dormant = false;
    bool done = false;
    /// Strength, spell power, growth, crit and block chance.
    SecuredUnitStats buffValues;

protected:
    void OnRemovedInternal() override;
};

}  // namespace grix
