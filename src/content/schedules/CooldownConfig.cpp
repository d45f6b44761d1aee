/*
 * Hands a cooldown rule's fields to an archive; a field not listed here is not archived.
 */
#include "content/schedules/CooldownConfig.h"

#include "base/Archive.h"

namespace grix {

void CooldownConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, duration, maxActivations, maxBufferedAttempts, startBufferedAttempts, cooldownPoolConfigId,
                cooldownPoolId);
}

}  // namespace grix
