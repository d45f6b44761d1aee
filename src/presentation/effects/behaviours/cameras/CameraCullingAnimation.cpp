/*
 * Polls the trigger in the fixed step and copies the mask once; a trigger set without a camera
 * waits, and setLayers blocks later ones.
 */
#include "presentation/effects/behaviours/cameras/CameraCullingAnimation.h"

#include "base/Archive.h"
#include "engine/render/components/Camera.h"

namespace grix {

void CameraCullingAnimation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, camera, layerMask, setLayersToCamera, getLayersFromCamera);
}

void CameraCullingAnimation::OnFixedStep() {
    if (!setLayersToCamera || setLayers || !camera) {
        return;
    }
    camera->cullingMask = layerMask;
    setLayersToCamera = false;
    setLayers = true;
}

}  // namespace grix
