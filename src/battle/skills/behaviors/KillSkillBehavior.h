#pragma once

#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct KillSkillBehaviorDefinition : SkillBehaviorDefinition {};

/// A hit that no strength withstands. It leaves the back line alone, and ends the split.
class KillSkillBehavior final : public DefinedSkillBehavior<KillSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

}  // namespace grix
