#include "presentation/effects/behaviours/transforms/CameraFacingBillboard.h"

#include "base/Archive.h"
#include "engine/render/components/Camera.h"

namespace grix {

void CameraFacingBillboard::Describe(Archive& archive) {
    GRIX_FIELDS(archive, update);
}

void CameraFacingBillboard::OnCreate() {
    referenceCamera = engine::Camera::Main();
    // A billboard switched off before its node first became active, as a creature's model in a menu, keeps the turn
    // that it was given.
    if (referenceCamera && IsEnabled()) {
        Face();
    }
}

void CameraFacingBillboard::OnFixedStep() {
    if (update && referenceCamera) {
        Face();
    }
}

void CameraFacingBillboard::Face() {
    Node& node = GetNode();
    const Quaternion cameraRotation = referenceCamera->GetNode().Rotation();
    node.LookAt(node.Position() + cameraRotation * engine::kForward, cameraRotation * engine::kUp);
}

}  // namespace grix
