/*
 * Writes a random CycleOffset to the animator once per instance, with setValue as the latch.
 */
#include "presentation/effects/behaviours/animation/CycleOffsetBehaviour.h"

#include "base/Archive.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"

namespace grix {

void CycleOffsetBehaviour::Describe(Archive& archive) {
    GRIX_FIELDS(archive, setValue);
}

void CycleOffsetBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    if (setValue) {
        return;
    }
    animator.SetFloat("CycleOffset", engine::Random::Value());
    // Later entries keep the first offset, where a fresh draw would shift the cycle again.
    setValue = true;
}

}  // namespace grix
