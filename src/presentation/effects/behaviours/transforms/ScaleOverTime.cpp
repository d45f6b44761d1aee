/*
 * Provides a routine that blends the node's local scale to a target, one step a frame.
 */
#include "presentation/effects/behaviours/transforms/ScaleOverTime.h"

#include "base/Archive.h"

namespace grix {

void ScaleOverTime::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scaleTo, scaleDuration);
}

Routine ScaleOverTime::Scale(float time) {
    const Vector3 from = GetNode().LocalScale();
    float elapsed = 0;
    while (elapsed <= time) {
        elapsed += engine::Time::Delta();
        // With a time of 1 and frames of 0.4 s the shares are 0.4, 0.8 and 1.2, the last clamped
        // to 1 to end exactly on the target.
        GetNode().SetLocalScale(Lerp(from, scaleTo, Clamp01(elapsed / time)));
        co_await Wait::NextFrame();
    }
}

}  // namespace grix
