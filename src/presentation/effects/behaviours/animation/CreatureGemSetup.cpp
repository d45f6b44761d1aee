/*
 * Describes the two ends of the speed range that RandomAnimSpeed draws from.
 */
#include "presentation/effects/behaviours/animation/CreatureGemSetup.h"

#include "base/Archive.h"

namespace grix {

void CreatureGemSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animationSpeedRandomRangeLow, animationSpeedRandomRangeHigh);
}

}  // namespace grix
