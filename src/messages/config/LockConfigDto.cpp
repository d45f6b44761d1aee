/*
 * Lists the fields of the unlock conditions for an Archive and checks the two progress conditions
 * that need an id. Validate is a step apart from Describe, and the check of a whole lock runs the
 * checks of the records inside it.
 */
#include "messages/config/LockConfigDto.h"

#include "base/Archive.h"
#include "core/logging/ZTLogger.h"

namespace grix {

// Looks at `progressId` alone; the tier, set and encounter numbers have no influence on the
// result.
bool BountyProgressLockDto::Validate() const {
    if (progressId.empty()) {
        ZTLogger::LogError("BountyProgressLock missing progressId");
        return false;
    }
    return true;
}

void BountyProgressLockDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressId, tier, set, encounter);
}

bool TreasureCavesProgressLockDto::Validate() const {
    if (progressId.empty()) {
        ZTLogger::LogError("TreasureCavesProgressLockDto missing progressId");
        return false;
    }
    return true;
}

void TreasureCavesProgressLockDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressId, tier, set);
}

void ProductLockDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productFilters, productId, minActivations, maxActivations);
}

void SpellFilterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellId, minLevel, maxLevel);
}

// An absent condition counts as valid. Both results are computed before they are combined, because
// a single && would stop at the first failure: with both ids empty, two errors are logged and the
// result is false.
bool LockConfigDto::Validate() const {
    const bool validBounty = !minBountyProgress || minBountyProgress->Validate();
    const bool validTreasureCaves = !minTreasureCavesProgress || minTreasureCavesProgress->Validate();
    return validBounty && validTreasureCaves;
}

void LockConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minHeroLevel, maxHeroLevel, completedLocations, minBountyProgress, minTreasureCavesProgress,
                completedQuests, collectionRequirements, requiredCompletedEncounters, requiredCompletedEncountersList,
                products, ftueFilters, startTime, endTime, registeredReferralParent, maxEnergy, spells);
}

}  // namespace grix
