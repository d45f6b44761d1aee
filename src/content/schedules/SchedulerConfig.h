#pragma once

#include <cstdint>

#include "content/schedules/TimeSlot.h"

namespace grix {

/// A repeating clock: slots of one length, back to back from an epoch. Server messages make these too, so everyone
/// holds it as `std::shared_ptr<const SchedulerConfig>`.
struct SchedulerConfig {
    /// The length of every slot.
    TimeSpan openDuration;

    /// Slot 0 begins at its start. Slots go on past its end: callers that care compare with GetEndTime().
    TimeSlot activeTimeSlot;

    /// A new slot resets a cooldown's counters but leaves its running time alone.
    bool skipResetCooldownForNewSlot = false;

    DateTime GetStartTime() const { return activeTimeSlot.start; }
    DateTime GetEndTime() const { return activeTimeSlot.end; }
    TimeSpan GetSlotLength() const { return openDuration; }

    /// Truncates toward zero, so a moment before the epoch gets the slot that begins next. 0 for slots of no length.
    static int64_t GetSlot(TimeSpan timeSinceStart, TimeSpan slotLength);

    DateTime GetCurrentSlotStartTime(DateTime slotTime) const;
    TimeSlot GetTimeSlot(DateTime utcNow) const;
    TimeSpan GetTimeLeftInSlot(DateTime utcNow) const;
    TimeSlot GetNextSlot(TimeSlot previousSlot) const;

    // Without a scheduler these give the empty slot.
    static TimeSlot GetSchedulerSlot(const SchedulerConfig* scheduler, DateTime utcNow);
    static TimeSlot GetNextSlot(const SchedulerConfig* scheduler, TimeSlot previousSlot);

    void Describe(Archive& archive);
};

}  // namespace grix
