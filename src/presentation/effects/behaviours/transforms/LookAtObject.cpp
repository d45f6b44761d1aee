/*
 * Points its node at the target's world position on every fixed step; the target is a required
 * reference and must be set.
 */
#include "presentation/effects/behaviours/transforms/LookAtObject.h"

#include "base/Archive.h"

namespace grix {

void LookAtObject::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target);
}

void LookAtObject::OnFixedStep() {
    GetNode().LookAt(target->Position());
}

}  // namespace grix
