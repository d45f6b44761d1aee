#pragma once

#include <string>

#include "base/Enum.h"
#include "engine/animation/AnimatorController.h"

namespace grix {

/// Sets one parameter of the animator on entering the state.
class SetAnimatorParameterBehavior : public engine::StateBehaviour {
public:
    GRIX_NESTED_ENUM(ParameterType, Bool, Int, Float, Trigger);

    std::string parameterName;
    ParameterType parameterType = ParameterType::Bool;
    int intValue = 0;
    float floatValue = 0;
    /// For a trigger: fire it when set, reset it when not.
    bool boolValue = false;

    void Describe(Archive& archive) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace grix
