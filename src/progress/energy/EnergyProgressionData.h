#pragma once

#include <cstdint>

#include "base/DateTime.h"
#include "base/Event.h"
#include "progress/ProgressRecord.h"

namespace grix {

class Archive;
struct EnergyConfig;

/// The energy that campaign battles cost. The server owns the true amount; this predicts its regeneration, but only
/// so far past the amount last confirmed. Part of UserProgressionData. All times are client times.
struct EnergyProgressionData : ProgressRecord {
    /// Raised by spending and adding, but not when the amount is set.
    static inline StaticEvent<> onEnergyChanged;

    /// How many points may regenerate without word from the server.
    int maxPredictedEnergyUseageAllowed = 0;
    /// The energy at the start of the countdown.
    int energyWhenUpdated = 0;
    DateTime energyCountdownTimerStartedAt;
    /// The ceiling of the current energy plus `energyUsedSinceServerUpdate`.
    int allowedEnergyUseageBeforeServerUpdate = 0;
    int energyUsedSinceServerUpdate = 0;
    /// Lets gifts and rewards stay above the normal maximum until they are spent.
    int temporaryMaxEnergy = 0;

    /// The state of a new player.
    void Reset(const EnergyConfig& energyConfig, DateTime clientUtcNow);
    void SetStartState(const EnergyConfig& energyConfig, DateTime clientUtcNow) { Reset(energyConfig, clientUtcNow); }

    /// What the hero's level allows.
    int GetMaxEnergy() const;
    int GetCurrentMaxEnergy() const;
    int NumberOfTimesEnergyTimerHasTickedSinceWeUpdatedIt(DateTime clientUtcNow) const;
    int GetCurrentEnergyWithoutRegenerationCap(DateTime clientUtcNow) const;
    int GetCurrentEnergy(DateTime clientUtcNow) const;
    bool HasRegeneratedAllOfflineEnergy(DateTime clientUtcNow) const;
    bool HasMaxEnergyOrMore() const;

    bool CanSpendEnergy(int energyToSpend, DateTime clientUtcNow) const;
    /// With `force` the energy may go below zero.
    bool SpendEnergy(int energyToSpend, DateTime clientUtcNow, bool force = false);
    void AddEnergy(int amount, DateTime clientUtcNow);
    /// Only tells the observers: the maximum follows from the hero's level.
    void AddMaxEnergy(int amount);

    // These set an amount that the server has confirmed.
    void SetEnergy(int energy, int maxEnergy, DateTime energyUpdatedAtClientUtc);
    void SetEnergy(DateTime clientUtcNow, int energy);
    void SetFullEnergy(DateTime clientUtcNow);
    void SetFullEnergy(int maxEnergy, DateTime energyUpdatedAtClientUtc);
    /// The server has answered, so the prediction may run on from the current amount.
    void OnServerActivity(DateTime clientUtcNow);

    /// Zero while no further point can come.
    TimeSpan TimeUntilNextEnergy(DateTime clientUtcNow) const;
    /// Meaningful only below the maximum.
    TimeSpan GetTimeToFullEnergy(DateTime clientUtcNow) const;
    DateTime GetNextFullEnergyTime(DateTime clientUtcNow) const;
    /// Multiplied in 32 bits, as the server does, and then widened.
    static int64_t MinutesToMillis(int minutes) {
        return static_cast<int32_t>(static_cast<uint32_t>(minutes) * 60'000U);
    }

    void Describe(Archive& archive);

private:
    int DelayInMinutes() const;
    void RestartAllowance(int energy);
};

}  // namespace grix
