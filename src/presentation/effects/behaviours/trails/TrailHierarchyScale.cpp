/*
 * Records a trail renderer's width at start, and its time if asked, then on every fixed step
 * writes them back multiplied by an average of the node's world scale.
 */
#include "presentation/effects/behaviours/trails/TrailHierarchyScale.h"

#include "base/Archive.h"
#include "engine/device/EditorMode.h"
#include "engine/render/effects/TrailRenderer.h"

namespace grix {
namespace {

// Not a third: templates were tuned with this.
constexpr float kAverageFactor = 0.33f;
constexpr float kEditorMinVertexDistance = 0.0001f;

}  // namespace

void TrailHierarchyScale::Describe(Archive& archive) {
    GRIX_FIELDS(archive, trailRenderer, scaleTrailTime, multiplier);
}

void TrailHierarchyScale::OnCreate() {
    // Only an unset reference is filled in, and only a renderer found this way gets the small
    // vertex distance.
    if (engine::EditorMode::IsEnabled() && !trailRenderer) {
        trailRenderer = GetComponent<engine::TrailRenderer>();
        if (trailRenderer) {
            trailRenderer->minVertexDistance = kEditorMinVertexDistance;
        }
    }
}

void TrailHierarchyScale::OnStart() {
    if (engine::EditorMode::IsEnabled() || !trailRenderer) {
        return;
    }
    trailScale = trailRenderer->width;
    if (scaleTrailTime) {
        trailLength = trailRenderer->time;
    }
}

void TrailHierarchyScale::OnFixedStep() {
    if (!trailRenderer) {
        return;
    }
    const Vector3 scale = GetNode().WorldScale();
    // A world scale of (2, 2, 2) with a multiplier of 1 gives 6 * 0.33 = 1.98, so a recorded width
    // of 0.5 becomes 0.99.
    averageScale = multiplier * (scale.x + scale.y + scale.z) * kAverageFactor;
    trailRenderer->width = averageScale * trailScale;
    // The length stays 0 unless scaleTrailTime was set at start, and the renderer then keeps its
    // own time.
    if (trailLength > 0) {
        trailRenderer->time = trailLength * averageScale;
    }
}

}  // namespace grix
