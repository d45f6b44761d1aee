#pragma once

#include "engine/animation/AnimatorController.h"

namespace grix {

/// Gives the animator's "CycleOffset" a random value on the first entry into the state, so copies move apart.
class CycleOffsetBehaviour : public engine::StateBehaviour {
public:
    bool setValue = false;

    void Describe(Archive& archive) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace grix
