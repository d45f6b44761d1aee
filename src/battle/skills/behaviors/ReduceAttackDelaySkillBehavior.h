/*
 * Declares a hit behaviour that shortens attack delays, with one switch for following up with an
 * attack attempt.
 */
#pragma once

#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct ReduceAttackDelaySkillBehaviorDefinition : SkillBehaviorDefinition {
    // The attempt is made right after the unit's own reduction, before the next cell is handled.
    bool attackIfDelayReachesZero = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, attackIfDelayReachesZero);
};

/// Brings the attacks of charging creatures a turn closer.
class ReduceAttackDelaySkillBehavior final : public DefinedSkillBehavior<ReduceAttackDelaySkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
};

}  // namespace grix
