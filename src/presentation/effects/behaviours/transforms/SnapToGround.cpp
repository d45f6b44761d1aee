/*
 * Casts one ray straight down at creation and moves the node to the height of the hit; with no hit
 * the node stays as it was.
 */
#include "presentation/effects/behaviours/transforms/SnapToGround.h"

#include "base/Archive.h"
#include "engine/math/Shapes.h"
#include "engine/render/physics/Physics.h"

namespace grix {

void SnapToGround::Describe(Archive& archive) {
    GRIX_FIELDS(archive, alignToGround);
}

void SnapToGround::OnCreate() {
    Node& node = GetNode();
    const Vector3 position = node.Position();
    // The ray starts at a fixed world height, not at the node, so a collider above the node can be
    // the one that is hit.
    const engine::Ray down{{position.x, kRayHeight, position.z}, -engine::kUp};
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(down);
    if (!hit.has_value()) {
        return;
    }
    node.SetPosition({position.x, hit->point.y, position.z});
    if (alignToGround) {
        // Keeps the node's heading and takes the surface normal as its up direction.
        node.SetRotation(engine::LookRotation(node.Forward(), hit->normal));
    }
}

}  // namespace grix
