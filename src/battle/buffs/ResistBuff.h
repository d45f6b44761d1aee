#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/DamageProperties.h"

namespace grix {

struct ResistBuffDefinition : BuffDefinition {
    DamageType damageType = DamageType::None;
    /// Kept, but nothing counts it down.
    int duration = 0;
    /// Of each hit of the type.
    int fixedPercent = 0;

    void Describe(Archive& archive) override;
};

/// Blocks a share of every hit of one damage type. It shares the absorb buffs' group, so a unit holds one of the two.
class ResistBuff final : public IBuff {
public:
    using Definition = ResistBuffDefinition;

    ResistBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::AbsorbBuff; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return done; }
    void Stack(IBuff&) override {}
    int GetValue() const override { return definition.fixedPercent; }
    std::optional<AttackResult> OnDamage(DamageProperties& properties) override;

    const Definition& definition;
    int turnsLeft;
    bool done = false;
};

}  // namespace grix
