#include "presentation/battle/baseline/AnimatorExtensions.h"

#include "engine/animation/Animator.h"

namespace grix::AnimatorExtensions {

void ResetParameters(engine::Animator& animator) {
    // The animator keeps only the parameters that were changed; forgetting them restores the controller's defaults
    // and resets every trigger.
    animator.ResetParameters();
}

}  // namespace grix::AnimatorExtensions
