/*
 * Forwards the animator's state callbacks to two static events that all instances share, so
 * listeners tell animators apart by the arguments.
 */
#include "presentation/effects/behaviours/animation/AnimationStateCallback.h"

namespace grix {

void AnimationStateCallback::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    OnAnimationStateEnter(animator, state);
}

void AnimationStateCallback::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    OnAnimationStateExit(animator, state);
}

}  // namespace grix
