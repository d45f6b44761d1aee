#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct CritDebuffDefinition : BuffDefinition {
    /// Turns; 0 or less for no limit.
    int duration = 0;
    // Used when there is no fixed chance, the first that is set
    bool spellPowerToCrit = false;
    bool skillPowerToCrit = false;
    bool rollForExtraCrit = false;
    int fixedCritChance = 0;
    int critMultiplier = 0;

    void Describe(Archive& archive) override;
};

/// Raises the crit chance of every hit against its unit.
class CritDebuff final : public IBuff {
public:
    using Definition = CritDebuffDefinition;

    CritDebuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Debuff; }
    BuffGroup GetGroup() const override { return BuffGroup::CritDebuff; }
    bool Compare(const IBuff& other) const override;
    bool IsDone() const override { return definition.duration > 0 && turn >= definition.duration; }
    /// Starts the count over; the chance stays the first one's.
    void Stack(IBuff& buff) override;
    int GetValue() const override { return critValue; }
    /// Not supported: logs, and keeps the debuff.
    bool RemoveContribution(int value) override;
    std::optional<AttackModifier> GetAttackModifier() const override;

    void OnAdded(Unit& unit) override;
    void StepStartTurn() override { ++turn; }

    /// Draws the luck roll, if the definition has one.
    int GetCrit();

    const Definition& definition;
    /// Turns passed.
    int turn = 0;
    int critValue = 0;
};

}  // namespace grix
