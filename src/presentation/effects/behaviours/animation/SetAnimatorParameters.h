#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class Animator;
}

namespace grix {

/// Lets animation and UI events fire triggers of an animator.
class SetAnimatorParameters : public Component {
public:
    OptionalRef<engine::Animator> targetAnimator;

    void Describe(Archive& archive) override;

    void SetTrigger(std::string trigger);
};

}  // namespace grix
