/*
 * Makes its node follow a target's pose in the late frame step without being its child; while no
 * target is set the node keeps its own pose.
 */
#include "presentation/effects/behaviours/transforms/SimpleParentConstraint.h"

#include "base/Archive.h"

namespace grix {

void SimpleParentConstraint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target);
}

void SimpleParentConstraint::OnLateFrame() {
    if (!target) {
        return;
    }
    Node& node = GetNode();
    node.SetPosition(target->Position());
    node.SetRotation(target->Rotation());
    node.SetLocalScale(target->LocalScale());
}

}  // namespace grix
