#pragma once

#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct AddShieldBehaviorDefinition : SkillBehaviorDefinition {
    bool addHp = false;
    bool addShield = false;
    /// The behaviour does nothing without these two.
    bool onStart = false;
    bool usePower = false;
    /// The shield lasts as many turns as the skill has evolve.
    bool evolveDuration = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, addHp, addShield, onStart, usePower, evolveDuration);
};

/// Shields or heals the back line of the target board by the skill's power.
class AddShieldBehavior final : public DefinedSkillBehavior<AddShieldBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnStart(const CellList& targets, Board& board) override;
};

}  // namespace grix
