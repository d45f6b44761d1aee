/*
 * Draws one factor at start and sets it as the node's local scale, in place of the one it had.
 */
#include "presentation/effects/behaviours/transforms/RandomStartScale.h"

#include "base/Archive.h"
#include "engine/math/Random.h"

namespace grix {

void RandomStartScale::Describe(Archive& archive) {
    GRIX_FIELDS(archive, randomRangeMin, randomRangeMax);
}

void RandomStartScale::OnStart() {
    GetNode().SetLocalScale(engine::Random::Range(randomRangeMin, randomRangeMax));
}

}  // namespace grix
