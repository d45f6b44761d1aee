/*
 * Checks the node's world scale on each fixed step and rewrites the pivot only when it has
 * changed. The old scale begins at 0, so the first positive scale counts as a change.
 */
#include "presentation/effects/behaviours/particles/PSScalePivot.h"

#include "base/Archive.h"
#include "engine/device/EditorMode.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {

void PSScalePivot::Describe(Archive& archive) {
    GRIX_FIELDS(archive, update);
}

void PSScalePivot::OnCreate() {
    particleSystemRenderer = GetComponent<engine::ParticleSystem>();
}

void PSScalePivot::OnFixedStep() {
    if (engine::EditorMode::IsEnabled() || !update) {
        return;
    }
    const float scale = GetNode().WorldScale().x;
    if (scale == oldScale) {
        return;
    }
    if (particleSystemRenderer && scale > 0) {
        // The pivot sits at half the stretched length: scale 2 with length scale 3 gives y = 2 *
        // 0.5 * 3 = 3.
        particleSystemRenderer->pivot = {0, scale * 0.5f * particleSystemRenderer->lengthScale, 0};
    }
    oldScale = scale;
}

}  // namespace grix
