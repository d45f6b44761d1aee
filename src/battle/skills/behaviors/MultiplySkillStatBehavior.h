#pragma once

#include <vector>

#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct MultiplySkillStatBehaviorDefinition : SkillBehaviorDefinition {
    bool multiplyWithNumTargets = false;
    /// These two find the cells that are counted, which need not be the skill's own targets.
    SkillTargetingData targeting;
    std::vector<const TargetFilterModifier*> filterModifiers;
    bool multiplySpellPower = false;

    void Describe(Archive& archive) override;
};

/// Multiplies the split's spell power by a count of cells.
class MultiplySkillStatBehavior final : public DefinedSkillBehavior<MultiplySkillStatBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnStart(const CellList& targets, Board& board) override;

private:
    void Apply(int multiplier);
};

}  // namespace grix
