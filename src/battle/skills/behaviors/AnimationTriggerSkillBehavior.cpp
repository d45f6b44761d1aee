/*
 * Triggers an animator trigger on the caster at the start, at once or after a delay, and on the
 * units a hit finds. OnStart and FixedUpdate share the timer: the first sets it, the second ticks
 * it.
 */
#include "battle/skills/behaviors/AnimationTriggerSkillBehavior.h"

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

void AnimationTriggerSkillBehavior::OnStart(const CellList&, Board&) {
    if (!definition.onSource) {
        return;
    }

    // The timer is set only for a delay above zero; otherwise the caster is animated right here.
    if (definition.delay > 0) {
        timer.Set(definition.delay);
    } else {
        Animate(skill.GetCaster());
    }
}

void AnimationTriggerSkillBehavior::FixedUpdate() {
    if (timer.Update(Fix64Constants::fixedDeltaTime.ToFloat())) {
        Animate(skill.GetCaster());
    }
}

void AnimationTriggerSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    if (!definition.onTargets) {
        return;
    }

    for (const Vector2i cell : targets) {
        if (Unit* unit = board.GetUnit(cell)) {
            Animate(*unit);
        }
    }
}

void AnimationTriggerSkillBehavior::Animate(Unit& unit) const {
    unit.view->TriggerAnimation(definition.animation);
}

}  // namespace grix
