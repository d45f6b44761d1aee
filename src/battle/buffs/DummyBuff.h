#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct DummyBuffDefinition : BuffDefinition {};

/// Only shows its effect on the unit, until the unit changes form. It has no id.
class DummyBuff final : public IBuff {
public:
    using Definition = DummyBuffDefinition;

    DummyBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::None; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return done; }
    void Stack(IBuff&) override {}

    void OnTargetChangeForm() override { done = true; }
    void Destroy() override { done = true; }

    const Definition& definition;
    bool done = false;

protected:
    void OnRemovedInternal() override { done = true; }
};

}  // namespace grix
