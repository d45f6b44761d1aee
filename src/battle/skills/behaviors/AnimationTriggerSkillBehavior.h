#pragma once

#include <string>

#include "battle/skills/behaviors/SkillBehavior.h"
#include "core/time/Timer.h"

namespace grix {

struct AnimationTriggerSkillBehaviorDefinition : SkillBehaviorDefinition {
    /// A trigger of the units' animators.
    std::string animation;
    bool onSource = false;
    bool onTargets = true;
    /// Seconds from the start until the caster's animation.
    float delay = 0;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, animation, onSource, onTargets, delay);
};

/// Plays an animation on the caster or on the units that are hit. It changes nothing in the battle.
class AnimationTriggerSkillBehavior final : public DefinedSkillBehavior<AnimationTriggerSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnStart(const CellList& targets, Board& board) override;
    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void FixedUpdate() override;

private:
    void Animate(Unit& unit) const;

    Timer timer;
};

}  // namespace grix
