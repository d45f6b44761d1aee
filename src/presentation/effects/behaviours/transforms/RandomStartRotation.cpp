/*
 * Draws three independent Euler angles at start and sets them as the node's local rotation.
 */
#include "presentation/effects/behaviours/transforms/RandomStartRotation.h"

#include "base/Archive.h"
#include "engine/math/Random.h"

namespace grix {

void RandomStartRotation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, randomRangeXStart, randomRangeXEnd, randomRangeYStart, randomRangeYEnd, randomRangeZStart,
                randomRangeZEnd);
}

void RandomStartRotation::OnStart() {
    const float x = engine::Random::Range(randomRangeXStart, randomRangeXEnd);
    const float y = engine::Random::Range(randomRangeYStart, randomRangeYEnd);
    const float z = engine::Random::Range(randomRangeZStart, randomRangeZEnd);
    // This replaces the rotation that the node had, so an axis whose range is left at 0 to 0 ends
    // at 0.
    GetNode().SetLocalEulerAngles({x, y, z});
}

}  // namespace grix
