#pragma once

#include "engine/animation/AnimatorController.h"

namespace grix {

/// Placed on the states of a unit's animator: reports each state that is entered to the sound manager, which times
/// the unit's runtime sounds from it.
class AnimatorStateSoundHandler final : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace grix
