#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct DieBuffDefinition : BuffDefinition {
    /// Turn ends to wait; below 0 for none.
    int afterFixedTurns = -1;
    /// Waits the skill's evolve in turns as well.
    bool afterEvolveTurns = false;

    void Describe(Archive& archive) override;
};

/// Kills its unit at the turn end on which its count runs out.
class DieBuff final : public IBuff {
public:
    using Definition = DieBuffDefinition;

    DieBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Debuff; }
    BuffGroup GetGroup() const override { return BuffGroup::DieBuff; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return done; }
    void Stack(IBuff&) override {}
    /// Not supported: logs, and keeps the buff.
    bool RemoveContribution(int value) override;

    void OnAdded(Unit& unit) override { target = &unit; }
    void StepEndTurn() override;

    const Definition& definition;
    bool done = false;
    int totalDamageSetFormed = 0;
    /// A count that starts below 1 never kills.
    int turnsLeft;
};

}  // namespace grix
