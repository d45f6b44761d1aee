/*
 * Counts the uses, restarts and reservations of a cooldown and remembers when it was last used.
 * Activate adds a use, Restart and GiveBackNumActivations take uses away, and
 * ResetIfInNewSchedulerSlot clears them once the schedule has moved on. The last use is kept in
 * client time, so it has to be converted before it is compared with server time.
 */
#include "progress/cooldowns/CooldownState.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/schedules/SchedulerConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"

namespace grix {

void CooldownState::Activate(DateTime lastActivatedOnClientTime) {
    numActivations += 1;
    lastActivatedOn = lastActivatedOnClientTime;
}

void CooldownState::Set(int activations, int restarts, std::optional<DateTime> lastActivatedOnClientTime) {
    numActivations = activations;
    numRestarts = restarts;
    lastActivatedOn = lastActivatedOnClientTime;
}

void CooldownState::Restart() {
    numActivations = 0;
    numRestarts += 1;
}

void CooldownState::GiveBackNumActivations(int num) {
    // Stops at zero: giving back 3 of 2 leaves 0. The call counts as one restart, whatever the
    // number given back.
    numActivations = std::max(numActivations - num, 0);
    numRestarts += 1;
}

void CooldownState::ResetActivations() {
    numActivations = 0;
    numRestarts = 0;
}

void CooldownState::ResetCooldownAndActivations() {
    ResetActivations();
    ResetCooldown();
}

bool CooldownState::ResetIfInNewSchedulerSlot(Maybe<const SchedulerConfig> scheduler, DateTime serverTime) {
    if (scheduler == nullptr || !lastActivatedOn) {
        return false;
    }
    // This is the slot of the last use, not the current one. While the server's time is still
    // inside it, the counts stand.
    const TimeSlot slot = scheduler->GetTimeSlot(TimeManager::ConvertToServerTime(*lastActivatedOn));
    if (slot.InSlot(serverTime)) {
        return false;
    }
    // With the flag set only the counts are cleared and lastActivatedOn stays, so the time of the
    // last use still counts in the new slot.
    if (scheduler->skipResetCooldownForNewSlot) {
        ResetActivations();
    } else {
        ResetCooldownAndActivations();
    }
    return true;
}

void CooldownState::RemoveReservedActivations(int num) {
    if (num > numReservedActivations) {
        GrixLogger::LogError("Tried to remove reserved activations ({}), but had {}", num, numReservedActivations);
    }
    // Removing too many is logged but still carried out, down to zero: 5 from 3 leaves 0.
    numReservedActivations = std::max(numReservedActivations - num, 0);
}

std::string CooldownState::GetDebugString() const {
    std::string text = "[";
    // Only what is set is printed, so a state with zero counts and no last use gives "[]".
    if (numActivations > 0) {
        text += fmt::format("numActivations: {}", numActivations);
    }
    if (numReservedActivations > 0) {
        text += fmt::format(" numReservedActivations: {}", numReservedActivations);
    }
    if (numRestarts > 0) {
        text += fmt::format(" numRestarts: {}", numRestarts);
    }
    if (lastActivatedOn) {
        text += fmt::format(" lastActivatedOn: {}", lastActivatedOn->ToString());
    }
    return text + "]";
}

void CooldownState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numActivations, numRestarts, lastActivatedOn, numReservedActivations);
}

}  // namespace grix
