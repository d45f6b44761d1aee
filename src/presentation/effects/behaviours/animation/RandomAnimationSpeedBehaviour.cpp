/*
 * Describes the range field to the archive and overrides no state callback.
 */
#include "presentation/effects/behaviours/animation/RandomAnimationSpeedBehaviour.h"

#include "base/Archive.h"

namespace grix {

void RandomAnimationSpeedBehaviour::Describe(Archive& archive) {
    GRIX_FIELDS(archive, range);
}

}  // namespace grix
