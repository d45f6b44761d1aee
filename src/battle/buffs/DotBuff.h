#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct DotBuffDefinition : BuffDefinition {
    int duration = 0;
    int baseDamage = 0;
    // Added to the damage
    bool spellPower = false;
    bool skillPower = false;
    bool rollForExtra = false;
    bool evolve = false;
    BuffGroup buffGroup = BuffGroup::None;

    void Describe(Archive& archive) override;
};

/// Damage over time: hurts its unit at every turn start, then counts down.
class DotBuff final : public IBuff {
public:
    using Definition = DotBuffDefinition;

    DotBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Dot; }
    BuffGroup GetGroup() const override { return definition.buffGroup; }
    bool Compare(const IBuff& other) const override;
    bool IsDone() const override { return turnsLeft < 1 || target == nullptr; }
    /// Keeps the longer count and adds the damage, up to the potency.
    void Stack(IBuff& buff) override;
    /// A buff of another kind in the group, which the default group allows, is left to find its own place: merged
    /// here, it would be discarded, and a discarded stat buff takes its values off the unit.
    bool ShouldAddInsteadOfStack(const IBuff& buff) const override;
    /// Not on walls or ethereal units, and only with some damage.
    bool IsValid(const Unit& forUnit) const override;
    int GetValue() const override { return damage; }
    void DecreaseValue(int decreaseAmount) override;
    bool RemoveContribution(int value) override;

    void OnAdded(Unit& unit) override;
    void Destroy() override { turnsLeft = 0; }
    void StepStartTurn() override;

    const Definition& definition;
    int turnsLeft;
    /// Per turn.
    int damage = 0;
};

}  // namespace grix
