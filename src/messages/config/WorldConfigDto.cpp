#include "messages/config/WorldConfigDto.h"

#include "base/Archive.h"

namespace grix {

void EncounterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, levelId, energyCost, enemyLevel, enemyHp, enemyPower, tags, parameters);
    archive.Field("lootReward", reward);
    archive.Field("firstTimeLootReward", firstTimeReward);
    GRIX_FIELDS(archive, lineupRestrictionId);
}

void LocationConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, order, training, afterComplete, schedulerId);
    archive.Field("lock", unlockCriteria);
    archive.Field("cooldown", startLocationCooldown);
    GRIX_FIELDS(archive, startLocationLockCooldown);
    archive.Field("encounterRewards", encounters);
    GRIX_FIELDS(archive, tags);
}

void WorldConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locations);
}

}  // namespace grix
