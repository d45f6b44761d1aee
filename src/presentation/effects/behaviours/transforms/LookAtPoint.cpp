/*
 * Points its node at the target's world position in the late frame step, and leaves it alone while
 * no target is set.
 */
#include "presentation/effects/behaviours/transforms/LookAtPoint.h"

#include "base/Archive.h"

namespace grix {

void LookAtPoint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target);
}

void LookAtPoint::OnLateFrame() {
    if (target) {
        GetNode().LookAt(target->Position());
    }
}

}  // namespace grix
