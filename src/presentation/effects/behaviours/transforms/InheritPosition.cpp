/*
 * Places its node each frame at the followed node's position plus an offset taken once at
 * creation; with no node to follow it logs an error and stays put.
 */
#include "presentation/effects/behaviours/transforms/InheritPosition.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void InheritPosition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, parentPositionTransform, notYAxis);
}

void InheritPosition::OnCreate() {
    // This is the node's own world position, not its distance from the followed node: created at
    // (0, 2, 0) and following (5, 0, 3), it goes to (5, 2, 3).
    offset = GetNode().Position();
    if (!parentPositionTransform) {
        GrixLogger::LogError("parentPositionTransform not set in InheritPosition script - " +
                             RenderUtil::GetHierarchyString(&GetNode()));
    }
}

void InheritPosition::OnFrame() {
    if (!parentPositionTransform) {
        return;
    }
    if (notYAxis) {
        Vector3 followed = parentPositionTransform->Position();
        followed.y = GetNode().Position().y;
        parentPositionTransform->SetPosition(followed);
    }
    GetNode().SetPosition(parentPositionTransform->Position() + offset);
}

}  // namespace grix
