/*
 * Computes the current energy on demand from a stored amount and a countdown start, instead of
 * adding points as time passes. The result is the smaller of two figures: the stored amount plus
 * elapsed ticks, cut at the current maximum, and the allowance minus what was spent since the last
 * confirmation. Spending and adding move both figures together. Setting an amount or hearing from
 * the server restarts the allowance, which lets the prediction run further. The waiting times are
 * derived from the same countdown.
 */
#include "progress/energy/EnergyProgressionData.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"

namespace grix {

void EnergyProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, maxPredictedEnergyUseageAllowed, energyWhenUpdated, energyCountdownTimerStartedAt,
                allowedEnergyUseageBeforeServerUpdate, energyUsedSinceServerUpdate, temporaryMaxEnergy);
}

void EnergyProgressionData::Reset(const EnergyConfig& energyConfig, DateTime clientUtcNow) {
    temporaryMaxEnergy = energyConfig.initialMaxAmount;
    energyWhenUpdated = energyConfig.initialMaxAmount;
    maxPredictedEnergyUseageAllowed = energyConfig.maxPredictedEnergyUseageAllowed;
    energyCountdownTimerStartedAt = clientUtcNow;
    // Comes after maxPredictedEnergyUseageAllowed is set, because the allowance adds it to the
    // amount.
    RestartAllowance(energyConfig.initialMaxAmount);
}

int EnergyProgressionData::DelayInMinutes() const {
    return Content().energy->energyDelayInMinutes;
}

void EnergyProgressionData::RestartAllowance(int energy) {
    allowedEnergyUseageBeforeServerUpdate = energy + maxPredictedEnergyUseageAllowed;
    energyUsedSinceServerUpdate = 0;
}

int EnergyProgressionData::GetMaxEnergy() const {
    return Content().energy->GetMaxEnergyAtLevel(Root().hero.level);
}

int EnergyProgressionData::GetCurrentMaxEnergy() const {
    // A gift can lift the ceiling above the hero's maximum: with 20 from the level and 25
    // temporary, the energy may stand at 25.
    return std::max(GetMaxEnergy(), temporaryMaxEnergy);
}

int EnergyProgressionData::NumberOfTimesEnergyTimerHasTickedSinceWeUpdatedIt(DateTime clientUtcNow) const {
    const int delay = DelayInMinutes();
    // A content without a delay regenerates nothing, rather than dividing by zero.
    if (delay <= 0) {
        return 0;
    }
    const TimeSpan span = clientUtcNow - energyCountdownTimerStartedAt;
    const int64_t wholeMinutes = span.Ticks() / TimeSpan::kTicksPerMinute;
    // Clamped before narrowing, so that a countdown start far from the present cannot wrap into a
    // wrong sign.
    const auto minutes = static_cast<int>(
        std::clamp<int64_t>(wholeMinutes, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    int ticks = minutes / delay;
    // Division truncates towards zero, so a clock five minutes before the start would count 0
    // ticks with a delay of ten; the extra step makes it -1. Going forward, 25 minutes count 2.
    if (span < TimeSpan::Zero()) {
        ticks -= 1;
    }
    return ticks;
}

int EnergyProgressionData::GetCurrentEnergyWithoutRegenerationCap(DateTime clientUtcNow) const {
    // Summed in 64 bits, since a huge tick count could overflow an int before the maximum cuts it
    // down. The cap left out here is the allowance, not the maximum.
    const int64_t regenerated =
        int64_t{energyWhenUpdated} + NumberOfTimesEnergyTimerHasTickedSinceWeUpdatedIt(clientUtcNow);
    return static_cast<int>(std::min<int64_t>(GetCurrentMaxEnergy(), regenerated));
}

int EnergyProgressionData::GetCurrentEnergy(DateTime clientUtcNow) const {
    // With 10 confirmed and 5 points predictable, the allowance is 15: after 8 ticks the first
    // figure is 18 but the result 15. Spending 4 then lowers both, to 14 and 11.
    return std::min(GetCurrentEnergyWithoutRegenerationCap(clientUtcNow),
                    allowedEnergyUseageBeforeServerUpdate - energyUsedSinceServerUpdate);
}

bool EnergyProgressionData::HasRegeneratedAllOfflineEnergy(DateTime clientUtcNow) const {
    // True once the allowance is what limits the energy, so waiting longer adds nothing until the
    // server is heard from.
    return GetCurrentEnergyWithoutRegenerationCap(clientUtcNow) + energyUsedSinceServerUpdate >=
           allowedEnergyUseageBeforeServerUpdate;
}

bool EnergyProgressionData::HasMaxEnergyOrMore() const {
    return GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()) >= GetMaxEnergy();
}

bool EnergyProgressionData::CanSpendEnergy(int energyToSpend, DateTime clientUtcNow) const {
    // A free action passes even when a forced spend has left the energy below zero.
    return energyToSpend == 0 || GetCurrentEnergy(clientUtcNow) >= energyToSpend;
}

bool EnergyProgressionData::SpendEnergy(int energyToSpend, DateTime clientUtcNow, bool force) {
    const int current = GetCurrentEnergy(clientUtcNow);
    if (!force && energyToSpend != 0 && current < energyToSpend) {
        return false;
    }
    energyWhenUpdated -= energyToSpend;
    energyUsedSinceServerUpdate += energyToSpend;
    const int maxEnergy = GetMaxEnergy();
    if (current >= maxEnergy) {
        if (maxEnergy >= current - energyToSpend) {
            // Regeneration starts counting at the spend that took the energy below its maximum.
            energyCountdownTimerStartedAt = clientUtcNow;
            // Must run before temporaryMaxEnergy shrinks below. With a maximum of 20 and 25 points
            // held, spending 10 stores 25 - 10 = 15; with the ceiling already lowered to 20 it
            // would store 10.
            energyWhenUpdated = GetCurrentMaxEnergy() - energyToSpend;
        }
        temporaryMaxEnergy = std::max(maxEnergy, temporaryMaxEnergy - energyToSpend);
    }
    onEnergyChanged();
    return true;
}

void EnergyProgressionData::AddEnergy(int amount, DateTime clientUtcNow) {
    const int current = GetCurrentEnergy(clientUtcNow);
    energyWhenUpdated += amount;
    allowedEnergyUseageBeforeServerUpdate += amount;
    // Without a raised ceiling the surplus would be cut off: 18 points plus 5 at a maximum of 20
    // need a temporary maximum of 23.
    if (current + amount > GetMaxEnergy()) {
        temporaryMaxEnergy = current + amount;
    }
    onEnergyChanged();
}

void EnergyProgressionData::AddMaxEnergy(int /*amount*/) {
    onEnergyChanged();
}

void EnergyProgressionData::SetEnergy(int energy, int maxEnergy, DateTime energyUpdatedAtClientUtc) {
    if (energy > maxEnergy) {
        temporaryMaxEnergy = energy;
    }
    energyWhenUpdated = energy;
    energyCountdownTimerStartedAt = energyUpdatedAtClientUtc;
    RestartAllowance(energy);
}

void EnergyProgressionData::SetEnergy(DateTime clientUtcNow, int energy) {
    SetEnergy(energy, GetMaxEnergy(), clientUtcNow);
}

void EnergyProgressionData::SetFullEnergy(DateTime clientUtcNow) {
    SetFullEnergy(GetMaxEnergy(), clientUtcNow);
}

void EnergyProgressionData::SetFullEnergy(int maxEnergy, DateTime energyUpdatedAtClientUtc) {
    energyWhenUpdated = maxEnergy;
    energyCountdownTimerStartedAt = energyUpdatedAtClientUtc;
    RestartAllowance(maxEnergy);
}

void EnergyProgressionData::OnServerActivity(DateTime clientUtcNow) {
    // The stored amount and countdown stay as they are, so progress towards the next point is
    // kept. If 18 points had regenerated but the allowance held them at 15, a new allowance of 15
    // + 5 lets all 18 show.
    RestartAllowance(GetCurrentEnergy(clientUtcNow));
}

TimeSpan EnergyProgressionData::TimeUntilNextEnergy(DateTime clientUtcNow) const {
    if (GetCurrentEnergy(clientUtcNow) >= GetMaxEnergy() || HasRegeneratedAllOfflineEnergy(clientUtcNow)) {
        return TimeSpan::Zero();
    }
    const int64_t delayMillis = MinutesToMillis(DelayInMinutes());
    if (delayMillis <= 0) {
        return TimeSpan::Zero();
    }
    const int64_t sinceStart = (energyCountdownTimerStartedAt - clientUtcNow).WholeMilliseconds();
    // The difference is negative once the countdown runs, and so is its remainder, hence the
    // second modulo. With a delay of 10 minutes and 25 elapsed, -25 leaves -5, which becomes 5
    // minutes to wait.
    const int64_t left = ((sinceStart % delayMillis) + delayMillis) % delayMillis;
    return TimeSpan::FromTicks(left * TimeSpan::kTicksPerMillisecond);
}

TimeSpan EnergyProgressionData::GetTimeToFullEnergy(DateTime clientUtcNow) const {
    // One point less, because TimeUntilNextEnergy covers the first. At 17 of 20 with a delay of 10
    // minutes and 4 left, the time is 4 + 2 × 10 = 24 minutes.
    const auto missing = static_cast<uint32_t>(GetCurrentMaxEnergy() - GetCurrentEnergy(clientUtcNow) - 1);
    const auto minutes = static_cast<int32_t>(static_cast<uint32_t>(DelayInMinutes()) * missing);
    return TimeUntilNextEnergy(clientUtcNow) + TimeSpan::FromTicks(int64_t{minutes} * TimeSpan::kTicksPerMinute);
}

DateTime EnergyProgressionData::GetNextFullEnergyTime(DateTime clientUtcNow) const {
    const TimeSpan timeToFull = GetTimeToFullEnergy(clientUtcNow);
    const int64_t ticks = clientUtcNow.Ticks();
    const int64_t span = timeToFull.Ticks();
    // Tested by subtraction before the dates are added, so that the test itself does not overflow.
    // A date out of range is logged and answered with the latest one.
    const bool outOfRange = span > 0 ? ticks > DateTime::MaxValue().Ticks() - span : ticks < -span;
    if (!outOfRange) {
        return clientUtcNow + timeToFull;
    }
    GrixLogger::LogDevDebug(
        "Handled exepection: The added or subtracted value results in an un-representable DateTime.");
    GrixLogger::LogDevDebug(
        fmt::format("clientUtcNow: {}\nTimeToFullenergy: {}\n MaxEnergy: {}\n CurrentEnergy: {}\n "
                    "energyCountdownTimerStartedAt: {}",
                    clientUtcNow, timeToFull.ToString(), GetCurrentMaxEnergy(), GetCurrentEnergy(clientUtcNow),
                    energyCountdownTimerStartedAt));
    GrixCrashlytics::TrackError("GetNextFullEnergyTime failed", "ArgumentOutOfRangeException");
    return DateTime::MaxValue();
}

}  // namespace grix
