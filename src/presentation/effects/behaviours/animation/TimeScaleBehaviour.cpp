/*
 * Switches the animator to unscaled time on entering the state and back to scaled time on leaving,
 * whatever it used before.
 */
#include "presentation/effects/behaviours/animation/TimeScaleBehaviour.h"

#include "engine/animation/Animator.h"

namespace grix {

void TimeScaleBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    animator.SetUnscaled(true);
}

void TimeScaleBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    animator.SetUnscaled(false);
}

}  // namespace grix
