#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct AbsorbBuffDefinition : BuffDefinition {
    /// Kept, and stacked, but no turn step counts it down.
    int duration = 0;
    // What each hit loses
    int fixedAmountPerHit = 0;
    bool spellPowerAmountPerHit = false;
    // What the buff absorbs in all; none without either
    int fixedTotalAmount = 0;
    bool spellPowerTotalAmount = false;

    void Describe(Archive& archive) override;
};

/// Blocks part of every hit on its unit, until a hit finds nothing to absorb or the total is used up.
class AbsorbBuff final : public IBuff {
public:
    using Definition = AbsorbBuffDefinition;

    AbsorbBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::AbsorbBuff; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return done; }
    /// Only absorb buffs add to it; a resist buff, which shares the group, is discarded.
    void Stack(IBuff& buff) override;
    /// A used-up absorb buff lets a new one in as an entry of its own.
    bool ShouldAddInsteadOfStack(const IBuff&) const override { return done; }
    bool IsValid(const Unit&) const override { return GetValue() > 0; }
    /// The amount per hit, or else what is left of the total.
    int GetValue() const override;
    bool RemoveContribution(int value) override;
    std::optional<AttackResult> OnDamage(DamageProperties& properties) override;

    int GetAbsorbValue() const;
    int GetTotal() const;

    const Definition& definition;
    int turnsLeft;
    bool done = false;
    /// Per hit.
    int absorbValue = 0;
    int totalDamageAbsorbed = 0;
};

}  // namespace grix
