/*
 * Looks up a node by name on enabling and carries its position through screen coordinates into the
 * view of another camera.
 */
#include "presentation/effects/behaviours/transforms/MoveToObjectByName.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/components/Camera.h"

namespace grix {

void MoveToObjectByName::Describe(Archive& archive) {
    GRIX_FIELDS(archive, objectName, optionalLocalCamera);
}

void MoveToObjectByName::OnEnable() {
    const Node* named = Node::FindInScenes(objectName);
    engine::Camera* uiCamera = RenderUtil::GetUiCamera(true);
    // Without the named node or the UI camera the node stays where it is; the lookup is not
    // repeated until the next enabling.
    if (named == nullptr || uiCamera == nullptr) {
        return;
    }
    const Vector3 screenPoint = uiCamera->WorldToScreenPoint(named->Position());
    const engine::Camera& localCamera = optionalLocalCamera ? *optionalLocalCamera : *uiCamera;
    GetNode().SetPosition(localCamera.ScreenToWorldPoint(screenPoint));
}

}  // namespace grix
