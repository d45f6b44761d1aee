#pragma once

#include "base/Event.h"
#include "engine/animation/AnimatorController.h"

namespace grix {

/// Tells whoever listens that an animator entered or left a state that carries this behaviour.
class AnimationStateCallback : public engine::StateBehaviour {
public:
    static inline StaticEvent<engine::Animator&, const engine::AnimatorStateInfo&> OnAnimationStateEnter;
    static inline StaticEvent<engine::Animator&, const engine::AnimatorStateInfo&> OnAnimationStateExit;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace grix
