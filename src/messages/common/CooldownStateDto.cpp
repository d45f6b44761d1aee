/*
 * Lists the fields of the cooldown records for the archive; pools hold their CooldownStateDto
 * entries by string key, while GeneralCooldownDto holds at most one, next to its configuration.
 */
#include "messages/common/CooldownStateDto.h"

#include "base/Archive.h"

namespace grix {

void CooldownStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numActivations, numRestarts, lastActivatedOn);
}

void GeneralCooldownDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cooldownConfig, cooldown, resetCooldownScheduler);
}

void CooldownPoolDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cooldownPoolId, cooldownPoolConfigId, cooldowns);
}

void CooldownPoolsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cooldownPools);
}

}  // namespace grix
