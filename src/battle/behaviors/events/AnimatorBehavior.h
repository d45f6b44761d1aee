#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct AnimatorBehaviorDefinition : UnitBehaviorDefinition {
    /// A parameter of the unit's animator.
    std::string animation;
    std::string triggerEvent;
    /// Sent once the animation was played.
    std::string onStateChangedEvent;
    /// Set the parameter as a flag instead of triggering it.
    bool setBoolTrue = false;
    bool setBoolFalse = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, animation, triggerEvent, onStateChangedEvent, setBoolTrue,
                        setBoolFalse);
};

/// Plays an animation of the unit on a unit event.
class AnimatorBehavior final : public DefinedBehavior<AnimatorBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnEvent(std::string_view eventName) override;

    void TriggerAnimation();
};

}  // namespace grix
