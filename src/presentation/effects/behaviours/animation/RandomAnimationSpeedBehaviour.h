#pragma once

#include "engine/animation/AnimatorController.h"

namespace grix {

/// Meant to randomise a state's speed; entering the state does nothing.
class RandomAnimationSpeedBehaviour : public engine::StateBehaviour {
public:
    float range = 0;

    void Describe(Archive& archive) override;
};

}  // namespace grix
