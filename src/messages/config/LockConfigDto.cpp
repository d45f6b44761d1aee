#include "messages/config/LockConfigDto.h"

#include "base/Archive.h"
#include "core/logging/ZTLogger.h"

namespace grix {

void BountyProgressLockDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressId, tier, set, encounter);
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

bool LockConfigDto::Validate() const {
    bool valid = true;
    if (minBountyProgress && minBountyProgress->progressId.empty()) {
        ZTLogger::LogError("BountyProgressLock missing progressId");
        valid = false;
    }
    if (minTreasureCavesProgress && minTreasureCavesProgress->progressId.empty()) {
        ZTLogger::LogError("TreasureCavesProgressLockDto missing progressId");
        valid = false;
    }
    return valid;
}

void LockConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minHeroLevel, maxHeroLevel, completedLocations, minBountyProgress, minTreasureCavesProgress,
                completedQuests, collectionRequirements, requiredCompletedEncounters, requiredCompletedEncountersList,
                products, ftueFilters, startTime, endTime, registeredReferralParent, maxEnergy, spells);
}

}  // namespace grix
