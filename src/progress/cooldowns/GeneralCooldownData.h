#pragma once

#include <memory>
#include <optional>

#include "content/schedules/CooldownConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"

namespace grix {

/// A cooldown's state together with its rules. Held by value, and saved with copies of the rules.
struct GeneralCooldownData {
    std::optional<CooldownConfig> config;
    std::optional<CooldownState> state;
    /// Each of its slots starts the count anew. May be null.
    std::shared_ptr<const SchedulerConfig> resetScheduler;

    bool Validate() const { return config.has_value(); }
    int GetMaxActivations() const;

    // These take server times.
    int GetNumActivationsRemaining(DateTime atTime) const;
    bool HasMaxActivations(DateTime atTime) const;
    bool CanActivate(DateTime serverNow) const;
    TimeUntilTimerReady TimeUntilTimerIsAvailable() const;

    void ActivateCooldown(DateTime activatedAtClientTime);
    void GiveBackNumActivations(int numActivations);
    void ResetState();
    void ReserveActivation();
    void RemoveReservedActivation();

    /// Whether a new slot also ends a running cooldown.
    bool ResetCooldownForNewSlot() const;
    bool ShouldSkipResetCooldownForNewSlot() const { return !ResetCooldownForNewSlot(); }

    void Describe(Archive& archive);
};

}  // namespace grix
