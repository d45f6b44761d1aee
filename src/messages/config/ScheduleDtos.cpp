#include "messages/config/ScheduleDtos.h"

#include "base/Archive.h"

namespace grix {

void TimeSlotConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, start, end);
}

void SchedulerConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, schedulerId, openDuration, closedDuration, activeTimeSlot, skipResetCooldownForNewSlot);
}

void SchedulersConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, schedulers);
}

void SimpleSchedulerConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, start, end, duration, skipResetCooldownForNewSlot);
}

void CooldownConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, duration, maxActivations, maxBufferedAttempts, startBufferedAttempts, cooldownPoolId,
                cooldownPoolConfigId);
}

void CooldownPoolConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cooldown, resetSchedulerId);
}

void CooldownPoolsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cooldownPools);
}

}  // namespace grix
