/*
 * Pins its node each frame to world height 0 under its parent and writes back a stored world
 * rotation.
 */
#include "presentation/effects/behaviours/transforms/LockShadowTransform.h"

#include "base/Archive.h"

namespace grix {

void LockShadowTransform::Describe(Archive& archive) {
    GRIX_FIELDS(archive, space);
}

void LockShadowTransform::OnCreate() {
    hasParent = GetNode().Parent() != nullptr;
}

void LockShadowTransform::OnFrame() {
    Node& node = GetNode();
    if (hasParent && node.Parent() != nullptr) {
        const Vector3 owner = node.Parent()->Position();
        node.SetPosition({owner.x, 0, owner.z});
    }
    // The rotation is read only when the space changes, and before the write below replaces it;
    // otherwise the stored one stays in force.
    if (space != m_OldSpace) {
        m_Rotation = space == Space::Self ? node.LocalRotation() : node.Rotation();
    }
    node.SetRotation(m_Rotation);
    m_OldSpace = space;
}

}  // namespace grix
