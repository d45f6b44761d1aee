#include "presentation/sound/AnimatorStateSoundHandler.h"

#include "engine/animation/Animator.h"
#include "presentation/sound/SoundManager.h"

namespace grix {

void AnimatorStateSoundHandler::OnStateEnter(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& state) {
    // The entered state is the one fading in during a transition, so its clip is the next one.
    if (state.clip == nullptr) {
        return;
    }
    SoundManager::Get().OnUnitAnimatorStateEnter({.clip = state.clip, .weight = 1}, state);
}

}  // namespace grix
