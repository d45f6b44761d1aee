/*
 * Copies another node's local scale onto its own node in the late frame step; an unset reference
 * is logged at creation and then ignored.
 */
#include "presentation/effects/behaviours/transforms/InheritScale.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void InheritScale::Describe(Archive& archive) {
    GRIX_FIELDS(archive, parentScaleTransform);
}

void InheritScale::OnCreate() {
    if (!parentScaleTransform) {
        GrixLogger::LogError("parentScaleTransform not set in InheritScale script - " +
                             RenderUtil::GetHierarchyString(&GetNode()));
    }
}

void InheritScale::OnLateFrame() {
    if (parentScaleTransform) {
        // Scales of the parents are not made up for, so the world sizes can still differ.
        GetNode().SetLocalScale(parentScaleTransform->LocalScale());
    }
}

}  // namespace grix
