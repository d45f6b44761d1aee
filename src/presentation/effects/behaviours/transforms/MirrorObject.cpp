#include "presentation/effects/behaviours/transforms/MirrorObject.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"

namespace grix {

void MirrorObject::Describe(Archive& archive) {
    GRIX_FIELDS(archive, objectInFrontOfMirror, mirrorPlane);
}

void MirrorObject::OnFrame() {
    if (!mirrorPlane) {
        return;
    }
    PublishMirrorMatrix();
    if (objectInFrontOfMirror) {
        Reflect();
    }
}

void MirrorObject::PublishMirrorMatrix() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    // Materials hold vectors, so the matrix goes as its four columns, "_WorldToMirror0" to "_WorldToMirror3".
    const engine::Matrix4 worldToMirror = mirrorPlane->WorldToLocal();
    engine::Material& material = *renderer->SharedMaterial();
    for (int column = 0; column < 4; ++column) {
        material.SetVector(fmt::format("_WorldToMirror{}", column), worldToMirror[column]);
    }
}

void MirrorObject::Reflect() {
    Node& node = GetNode();
    const Node& object = *objectInFrontOfMirror;
    node.SetPosition(object.Position());
    node.SetRotation(object.Rotation());
    node.SetLocalScale(-object.LocalScale());

    // Half a turn about the plane's normal through the object, and then the object's height mirrored in the plane.
    const Vector3 planeUp = mirrorPlane->TransformVector(engine::kUp);
    const Quaternion halfTurn = engine::AngleAxis(180, engine::Normalized(planeUp));
    node.SetRotation(halfTurn * node.Rotation());
    const Vector3 local = mirrorPlane->InverseTransformPoint(object.Position());
    node.SetPosition(mirrorPlane->TransformPoint({local.x, -local.y, local.z}));
}

}  // namespace grix
