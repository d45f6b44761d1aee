/*
 * On state entry, writes the one value that parameterType selects to the named animator parameter
 * and ignores the other value fields.
 */
#include "presentation/effects/behaviours/animation/SetAnimatorParameterBehavior.h"

#include "base/Archive.h"
#include "engine/animation/Animator.h"

namespace grix {

void SetAnimatorParameterBehavior::Describe(Archive& archive) {
    GRIX_FIELDS(archive, parameterName, parameterType, intValue, floatValue, boolValue);
}

void SetAnimatorParameterBehavior::OnStateEnter(engine::Animator& animator,
                                                const engine::AnimatorStateInfo& /*state*/) {
    // The type alone chooses the setter, so it has to agree with the kind the parameter has in the
    // controller.
    switch (parameterType) {
        case ParameterType::Bool:
            animator.SetBool(parameterName, boolValue);
            break;
        case ParameterType::Int:
            animator.SetInteger(parameterName, intValue);
            break;
        case ParameterType::Float:
            animator.SetFloat(parameterName, floatValue);
            break;
        case ParameterType::Trigger:
            // A trigger carries no value, so boolValue decides between firing it and withdrawing
            // one that is still pending.
            if (boolValue) {
                animator.SetTrigger(parameterName);
            } else {
                animator.ResetTrigger(parameterName);
            }
            break;
    }
}

}  // namespace grix
