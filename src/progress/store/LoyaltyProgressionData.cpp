/*
 * Archives the loyalty state and resets it in two degrees.
 */
#include "progress/store/LoyaltyProgressionData.h"

#include "base/Archive.h"

namespace grix {

void LoyaltyProgressionData::Reset(bool resetUnsyncedData) {
    tier = 0;
    pointsOnTier = 0;
    pointsToNextTier = 0;
    // Keeping lastShownTier stops HasTieredUp from firing again when the same tier is reported
    // after a reset.
    if (resetUnsyncedData) {
        lastShownTier = 0;
    }
}

void LoyaltyProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, pointsOnTier, pointsToNextTier, lastShownTier);
}

}  // namespace grix
