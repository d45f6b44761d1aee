/*
 * Exposes SetTrigger through the archive so that an event can name the trigger to fire; without a
 * target animator the call does nothing.
 */
#include "presentation/effects/behaviours/animation/SetAnimatorParameters.h"

#include "base/Archive.h"
#include "engine/animation/Animator.h"

namespace grix {

void SetAnimatorParameters::Describe(Archive& archive) {
    GRIX_FIELDS(archive, targetAnimator);
    GRIX_METHODS(archive, SetTrigger);
}

void SetAnimatorParameters::SetTrigger(std::string trigger) {
    if (targetAnimator) {
        targetAnimator->SetTrigger(trigger);
    }
}

}  // namespace grix
