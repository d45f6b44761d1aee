/*
 * Turns a moment into the slot of a repeating schedule by counting whole slot lengths since the
 * epoch. GetSlot gives the number, GetCurrentSlotStartTime turns it back into a time, and
 * GetTimeSlot adds the length to get the end; the time left follows from that. The static
 * overloads accept a null scheduler. Slots are computed on each call and nothing is stored.
 */
#include "content/schedules/SchedulerConfig.h"

#include "base/Archive.h"
#include "base/Rounding.h"

namespace grix {

int64_t SchedulerConfig::GetSlot(TimeSpan timeSinceStart, TimeSpan slotLength) {
    // Keeps a zero length out of the division below; negative lengths also count as slot 0.
    if (slotLength <= TimeSpan::Zero()) {
        return 0;
    }
    // With slots of 60 minutes, 90 minutes gives 1.5 and so slot 1, while exactly 120 minutes
    // already gives slot 2. 30 minutes before the epoch gives -0.5 and so slot 0.
    return TruncateToInt64(timeSinceStart.TotalSeconds() / slotLength.TotalSeconds());
}

DateTime SchedulerConfig::GetCurrentSlotStartTime(DateTime slotTime) const {
    const int64_t slot = GetSlot(slotTime - GetStartTime(), openDuration);
    // The rounding applies to the whole offset from the epoch, not to one slot length, so rounding
    // errors do not add up from slot to slot.
    return GetStartTime() + (openDuration * slot).RoundedToMilliseconds();
}

TimeSlot SchedulerConfig::GetTimeSlot(DateTime utcNow) const {
    const DateTime start = GetCurrentSlotStartTime(utcNow);
    return {start, start + openDuration};
}

TimeSpan SchedulerConfig::GetTimeLeftInSlot(DateTime utcNow) const {
    // Before the epoch this can exceed the slot length: 30 minutes ahead of it, slots of 60
    // minutes give 90 minutes left.
    return GetTimeSlot(utcNow).end - utcNow;
}

TimeSlot SchedulerConfig::GetNextSlot(TimeSlot previousSlot) const {
    // Shifts the given slot by one length without consulting the epoch, so the result is aligned
    // only if the given slot was.
    return {previousSlot.start + openDuration, previousSlot.end + openDuration};
}

TimeSlot SchedulerConfig::GetSchedulerSlot(const SchedulerConfig* scheduler, DateTime utcNow) {
    return scheduler != nullptr ? scheduler->GetTimeSlot(utcNow) : TimeSlot();
}

TimeSlot SchedulerConfig::GetNextSlot(const SchedulerConfig* scheduler, TimeSlot previousSlot) {
    return scheduler != nullptr ? scheduler->GetNextSlot(previousSlot) : TimeSlot();
}

void SchedulerConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, openDuration, activeTimeSlot, skipResetCooldownForNewSlot);
}

}  // namespace grix
