#pragma once

#include "engine/animation/AnimatorController.h"

namespace grix {

/// Runs the animator on real time while the state lasts, whatever the game's speed.
class TimeScaleBehaviour : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace grix
