/*
 * Moves the local scale a time-based share of the way towards a multiple of itself on every fixed
 * step.
 */
#include "presentation/effects/behaviours/transforms/ScaleObject.h"

#include "base/Archive.h"

namespace grix {

void ScaleObject::Describe(Archive& archive) {
    GRIX_FIELDS(archive, targetScaleMultiplier, speed);
}

void ScaleObject::OnFixedStep() {
    const Vector3 scale = GetNode().LocalScale();
    const float share = Clamp01(speed * engine::Time::Delta());
    // With multiplier 2, speed 1 and a step of 0.02 s, a scale of 1 becomes 1 + (2 - 1) * 0.02 =
    // 1.02.
    GetNode().SetLocalScale(scale + (scale * targetScaleMultiplier - scale) * share);
}

}  // namespace grix
