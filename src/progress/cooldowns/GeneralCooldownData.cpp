/*
 * Applies the shared cooldown arithmetic to one bundle of config, state and reset scheduler. The
 * time questions go to SchedulerAndCooldownManager with the whole bundle, while the changes go to
 * the state, which the first activation or reservation creates. Activation takes client time; the
 * questions are asked in server time.
 */
#include "progress/cooldowns/GeneralCooldownData.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"

namespace grix {

int GeneralCooldownData::GetMaxActivations() const {
    return config ? config->GetNumMaxActivations() : 0;
}

int GeneralCooldownData::GetNumActivationsRemaining(DateTime atTime) const {
    return SchedulerAndCooldownManager::GetNumCurrentAttempts(*this, atTime);
}

bool GeneralCooldownData::HasMaxActivations(DateTime atTime) const {
    return SchedulerAndCooldownManager::HasMaxActivations(*this, atTime);
}

bool GeneralCooldownData::CanActivate(DateTime serverNow) const {
    return SchedulerAndCooldownManager::CanActivate(*this, serverNow);
}

TimeUntilTimerReady GeneralCooldownData::TimeUntilTimerIsAvailable() const {
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(*this, TimeManager::ServerTimeUtc());
}

void GeneralCooldownData::ActivateCooldown(DateTime activatedAtClientTime) {
    if (!state) {
        state.emplace();
    }
    // The slot check comes first: it compares the stored activation, which the next call replaces,
    // and a count left from an earlier slot must be gone before this use is added.
    state->ResetIfInNewSchedulerSlot(resetScheduler, TimeManager::ConvertToServerTime(activatedAtClientTime));
    state->Activate(
        SchedulerAndCooldownManager::GetActivationDateAfterActivation(*state, config, activatedAtClientTime));
}

void GeneralCooldownData::GiveBackNumActivations(int numActivations) {
    if (config && state) {
        state->GiveBackNumActivations(numActivations);
    }
}

void GeneralCooldownData::ResetState() {
    if (state) {
        state->Reset();
    }
}

void GeneralCooldownData::ReserveActivation() {
    // A request can hold an attempt before the first activation, so the state may come into being
    // here without a date.
    if (!state) {
        state.emplace();
    }
    state->ReserveActivation();
}

void GeneralCooldownData::RemoveReservedActivation() {
    if (!state) {
        GrixLogger::LogError("Tried to remove reserved activations, but had no state");
        return;
    }
    state->RemoveReservedActivation();
}

bool GeneralCooldownData::ResetCooldownForNewSlot() const {
    // Without a scheduler this is false, and a cooldown runs its full length.
    return resetScheduler != nullptr && !resetScheduler->skipResetCooldownForNewSlot;
}

void GeneralCooldownData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, config, state, resetScheduler);
}

}  // namespace grix
