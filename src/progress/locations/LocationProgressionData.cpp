/*
 * Records the player's runs, wins, raids and start cooldowns on one location. Start opens a run,
 * SetCompleted marks its encounters, and SetLocationToNotStarted clears them again together with
 * both cooldowns. Encounters sit in a vector that grows on demand: reading a missing index means
 * not completed, while writing to it creates it. The cooldown states stay null until a start needs
 * them, and two local helpers serve both the start cooldown and the lock cooldown.
 */
#include "progress/locations/LocationProgressionData.h"

#include <algorithm>
#include <stdexcept>

#include "base/Archive.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"

namespace grix {

namespace {

/// More than any location has; an index from the server beyond it is broken data.
constexpr int kMaxEncounters = 64;

// Takes the pointer by reference, so the state made for a first activation ends up in the caller's
// field. A missing or empty config leaves the field as it was.
void ActivateStartCooldown(const std::optional<CooldownConfig>& config, std::shared_ptr<CooldownState>& state,
                           DateTime clientNow) {
    if (!config || config->IsEmpty()) {
        return;
    }
    if (state == nullptr) {
        state = std::make_shared<CooldownState>();
    }
    state->Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(state, config, clientNow));
}

void ResetStartCooldown(const std::optional<CooldownConfig>& config, std::shared_ptr<CooldownState>& state) {
    if (!config || !config->HasDuration() || state == nullptr) {
        return;
    }
    // A state that has counted activations or restarts is reset in place and kept. One without
    // either holds nothing to keep and goes back to null, as before the first start.
    if (state->numActivations > 0 || state->numRestarts > 0) {
        state->ResetCooldown();
    } else {
        state = nullptr;
    }
}

}  // namespace

void RaidState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numRaids, numRestarts, raidedOnce, firstRaidedOn);
}

// The window stays open because firstRaidedOn is left alone. After 3 raids and no restart, the
// counters read 0 raids and 1 restart.
void RaidState::Restart() {
    numRaids = 0;
    ++numRestarts;
}

// raidedOnce survives, since it is not tied to the window.
void RaidState::Reset() {
    numRaids = 0;
    numRestarts = 0;
    firstRaidedOn.reset();
}

void RaidState::Cheat_Raid() {
    ++numRaids;
    // Only the first raid dates the window; later ones must not move it.
    if (!firstRaidedOn) {
        firstRaidedOn = TimeManager::ServerTimeUtc() - TimeSpan::FromMinutes(1);
    }
}

void EncounterProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completedOnce, completed, enemyHp);
}

void LocationProgressionData::LockInformation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startedOn);
}

void LocationProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startedOnce, lockInformation, raidState, startLocationCooldownState);
    GRIX_FIELDS(archive, startLocationLockCooldownState, encounters);
}

void LocationProgressionData::Start(const LocationConfig& location, DateTime clientNow,
                                    bool activateStartEncounterCooldown) {
    startedOnce = true;
    // The start time matters only with a scheduler, where LocationStateResolver checks whether it
    // still lies in the current slot.
    if (location.scheduler != nullptr) {
        SetStartedOn(clientNow);
    }
    if (activateStartEncounterCooldown) {
        StartCooldown(location, clientNow);
    }
}

void LocationProgressionData::SetStartedOn(std::optional<DateTime> startedOn) {
    // No time means no run, so the whole lock information goes. GetStartedOn then returns nothing,
    // just as for a location that was never started.
    if (!startedOn) {
        lockInformation.reset();
        return;
    }
    if (!lockInformation) {
        lockInformation.emplace();
    }
    lockInformation->startedOn = startedOn;
}

std::optional<DateTime> LocationProgressionData::GetStartedOn() const {
    return lockInformation ? lockInformation->startedOn : std::nullopt;
}

void LocationProgressionData::SetLocationToNotStarted() {
    lockInformation.reset();
    startLocationCooldownState = nullptr;
    startLocationLockCooldownState = nullptr;
    // This drops completedOnce along with completed, so both forms of IsCompletedOnce turn false
    // until an encounter is marked again.
    encounters.clear();
}

bool LocationProgressionData::IsCompletedNow() const {
    return std::ranges::any_of(encounters, &EncounterProgressionData::completed);
}

bool LocationProgressionData::IsCompletedNow(int index) const {
    return index >= 0 && index < static_cast<int>(encounters.size()) && encounters[index].completed;
}

bool LocationProgressionData::IsCompletedOnce() const {
    return std::ranges::any_of(encounters, &EncounterProgressionData::completedOnce);
}

bool LocationProgressionData::IsCompletedOnce(int index) const {
    return index >= 0 && index < static_cast<int>(encounters.size()) && encounters[index].completedOnce;
}

void LocationProgressionData::CreateEncounter(int index) {
    if (index < 0 || index >= kMaxEncounters) {
        throw std::out_of_range("no location has an encounter at index " + std::to_string(index));
    }
    // The list only grows. Index 2 on an empty list creates entries 0, 1 and 2, all not completed.
    // Growing may move the entries, so a reference from GetOrCreateEncounter must not be held
    // across a later creation.
    if (static_cast<int>(encounters.size()) <= index) {
        encounters.resize(static_cast<size_t>(index) + 1);
    }
}

EncounterProgressionData& LocationProgressionData::GetOrCreateEncounter(int index) {
    CreateEncounter(index);
    return encounters[index];
}

void LocationProgressionData::SetCompleted(int index) {
    EncounterProgressionData& encounter = GetOrCreateEncounter(index);
    encounter.completedOnce = true;
    encounter.completed = true;
}

void LocationProgressionData::SetCompletedOnce(int index, bool value) {
    // Leaves completed alone, so the current run does not change.
    GetOrCreateEncounter(index).completedOnce = value;
}

bool LocationProgressionData::DidCompleteFirstTime() {
    // Reading clears the flag, so a second caller gets false.
    return std::exchange(firstTimeCompletedJustNow, false);
}

void LocationProgressionData::StartCooldown(const LocationConfig& location, DateTime clientNow) {
    ActivateStartCooldown(location.startLocationCooldown, startLocationCooldownState, clientNow);
    ActivateStartCooldown(location.startLocationLockCooldown, startLocationLockCooldownState, clientNow);
}

void LocationProgressionData::ResetStartLocationCooldown(const std::optional<CooldownConfig>& cooldown) {
    ResetStartCooldown(cooldown, startLocationCooldownState);
}

void LocationProgressionData::ResetStartLocationLockCooldown(const std::optional<CooldownConfig>& cooldown) {
    ResetStartCooldown(cooldown, startLocationLockCooldownState);
}

void LocationProgressionData::AddStartLocationBufferedAttempts(const std::optional<CooldownConfig>& cooldown,
                                                               int numAttempts) {
    // The state may be null here, when no cooldown was started or a reset dropped it; this call
    // does not create one.
    SchedulerAndCooldownManager::AddBufferedAttempts(cooldown, startLocationCooldownState.get(), numAttempts);
}

void LocationProgressionData::AddStartLocationLockBufferedAttempts(const std::optional<CooldownConfig>& cooldown,
                                                                   int numAttempts) {
    SchedulerAndCooldownManager::AddBufferedAttempts(cooldown, startLocationLockCooldownState.get(), numAttempts);
}

}  // namespace grix
