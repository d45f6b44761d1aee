/*
 * Copies another node's local rotation onto its own node in the late frame step; an unset
 * reference is logged once at creation and then ignored.
 */
#include "presentation/effects/behaviours/transforms/InheritRotation.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void InheritRotation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, parentRotationTransform);
}

void InheritRotation::OnCreate() {
    if (!parentRotationTransform) {
        GrixLogger::LogError("parentRotationTransform not set in InheritRotation script - " +
                             RenderUtil::GetHierarchyString(&GetNode()));
    }
}

void InheritRotation::OnLateFrame() {
    if (parentRotationTransform) {
        // Local to local, so the two world rotations agree only while both parents are turned
        // alike.
        GetNode().SetLocalRotation(parentRotationTransform->LocalRotation());
    }
}

}  // namespace grix
