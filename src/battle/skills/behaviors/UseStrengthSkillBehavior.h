#pragma once

#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct UseStrengthSkillBehaviorDefinition : SkillBehaviorDefinition {
    bool spellPowerStrength = true;
    /// The split gets no more spell power than the caster can pay for.
    bool capAtStartStrength = true;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, spellPowerStrength, capAtStartStrength);
};

/// Has the caster pay for the split's spell power with its own strength. No buff softens that.
class UseStrengthSkillBehavior final : public DefinedSkillBehavior<UseStrengthSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnStart(const CellList& targets, Board& board) override;
};

}  // namespace grix
