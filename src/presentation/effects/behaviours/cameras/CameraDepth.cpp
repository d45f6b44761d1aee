/*
 * Looks for a camera on its own node if none is set, and on disabling sets the mode to None rather
 * than to its earlier value.
 */
#include "presentation/effects/behaviours/cameras/CameraDepth.h"

#include "base/Archive.h"
#include "engine/render/components/Camera.h"

namespace grix {

void CameraDepth::Describe(Archive& archive) {
    GRIX_FIELDS(archive, camera);
}

void CameraDepth::OnEnable() {
    if (!camera) {
        camera = GetComponent<engine::Camera>();
    }
    if (camera) {
        camera->depthTextureMode = engine::DepthTextureMode::Depth;
    }
}

void CameraDepth::OnDisable() {
    if (camera) {
        camera->depthTextureMode = engine::DepthTextureMode::None;
    }
}

}  // namespace grix
