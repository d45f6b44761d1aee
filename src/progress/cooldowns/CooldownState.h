#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Maybe.h"

namespace grix {

class Archive;
struct SchedulerConfig;

/// How often and when the player last used a limited action. Held by value, or in an optional that is empty until the
/// first use. SchedulerAndCooldownManager has the rules that read it.
struct CooldownState {
    /// In the current slot.
    int numActivations = 0;
    int numRestarts = 0;
    /// Client time. With buffered attempts it is the moment from which they refill.
    std::optional<DateTime> lastActivatedOn;
    /// Held by requests that the server has not answered yet.
    int numReservedActivations = 0;

    void Activate(DateTime lastActivatedOnClientTime);
    void Set(int activations, int restarts, std::optional<DateTime> lastActivatedOnClientTime);
    void Restart();
    void GiveBackNumActivations(int num);

    void Reset() { *this = {}; }
    // These leave the reservations alone.
    void ResetActivations();
    void ResetCooldown() { lastActivatedOn.reset(); }
    void ResetCooldownAndActivations();
    /// Starts afresh when the last activation lies in another slot than `serverTime`, and says whether it did.
    bool ResetIfInNewSchedulerSlot(Maybe<const SchedulerConfig> scheduler, DateTime serverTime);

    int GetNumActivationsAndReserved() const { return numActivations + numReservedActivations; }
    bool IsDefault() const { return *this == CooldownState(); }

    void ReserveActivation() { ReserveActivations(1); }
    void ReserveActivations(int num) { numReservedActivations += num; }
    void RemoveReservedActivation() { RemoveReservedActivations(1); }
    /// Removing more than are held is logged, and leaves none.
    void RemoveReservedActivations(int num);

    std::string GetDebugString() const;

    bool operator==(const CooldownState&) const = default;
    void Describe(Archive& archive);
};

}  // namespace grix
