#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct SetFormBuffDefinition : BuffDefinition {
    UnitForm unitForm = UnitForm::Invalid;
    /// Applies at the first turn end.
    bool endOfTurn = true;
    /// Applies while the buff is made, before it is offered.
    bool instant = false;
    bool clearEthereal = true;
    // The strength in the new form: the skill's power, and a luck roll on top
    bool powerStrength = false;
    bool luckStrength = false;

    bool StrengthFromSkillStats() const { return powerStrength || luckStrength; }

    void Describe(Archive& archive) override;
};

/// Forces a form on its unit, at once or at the turn end. Any other change of form first ends it.
class SetFormBuff final : public IBuff {
public:
    using Definition = SetFormBuffDefinition;

    SetFormBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::SetForm; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return done; }
    void Stack(IBuff&) override {}

    void StepEndTurn() override;
    void OnTargetChangeForm() override { done = true; }

    void Apply();

    const Definition& definition;
    bool done = false;
    int totalDamageSetFormed = 0;
};

}  // namespace grix
