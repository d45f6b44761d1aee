/*
 * Tracks the player's way through a cave made of tiers, sets and encounters. The position is three
 * indexes into the cave's config: a victory moves the encounter index, claiming a completed set
 * moves the set index, and a claim that uses up the tier's sets moves on to the next tier. Beside
 * the position, the highest claimed tier and set form a pair that decides whether the cave is
 * finished and which set a simulated run uses. InitModel has to follow loading, because it finds
 * the config by the saved id, and without a config the content queries answer null, 0 or an empty
 * list.
 */
#include "progress/caves/TreasureCaveProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

void TreasureCaveProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaveProgressId, highestScoreOnCurrentSet, tierIndex, setIndex, encounterIndex,
                startEncounterCooldown, highestTierClaimed, highestSetClaimed);
}

void TreasureCaveProgressionData::InitModel(const GameConfig& newGameConfig) {
    // Keeps the address, not a copy, so the content must outlive this state or InitModel must run
    // again with the new one.
    gameConfig = &newGameConfig;
    treasureCaveConfig = newGameConfig.treasureCaves->GetTreasureCave(treasureCaveProgressId);
}

// Clears the saved fields only. The content pointers keep their values until InitModel runs for
// the next id.
void TreasureCaveProgressionData::Reset() {
    treasureCaveProgressId.clear();
    highestScoreOnCurrentSet = 0;
    tierIndex = 0;
    setIndex = 0;
    encounterIndex = 0;
    startEncounterCooldown.reset();
    highestTierClaimed.reset();
    highestSetClaimed.reset();
}

// Content

const TreasureCavesTierConfig* TreasureCaveProgressionData::GetTierConfig(int tier) const {
    return treasureCaveConfig != nullptr ? treasureCaveConfig->GetTier(tier) : nullptr;
}

const TreasureCavesSetConfig* TreasureCaveProgressionData::GetSetConfig() const {
    return treasureCaveConfig != nullptr ? treasureCaveConfig->GetSet(tierIndex, setIndex) : nullptr;
}

const std::vector<TreasureCavesTierConfig>* TreasureCaveProgressionData::GetTiersConfig() const {
    return treasureCaveConfig != nullptr ? &treasureCaveConfig->tiers : nullptr;
}

const TreasureCavesSetConfig* TreasureCaveProgressionData::GetLastSetConfig() const {
    return treasureCaveConfig != nullptr ? treasureCaveConfig->GetLastSetConfig() : nullptr;
}

const TreasureCavesSetConfig* TreasureCaveProgressionData::GetPreviousSetConfig() const {
    if (treasureCaveConfig == nullptr) {
        return nullptr;
    }
    if (setIndex > 0) {
        return treasureCaveConfig->GetSet(tierIndex, setIndex - 1);
    }
    // On the first set of a later tier the previous set is the last one of the tier before: from
    // tier 2, set 0 it is the final set of tier 1. An empty tier has no last element, hence the
    // test before `back()`.
    if (tierIndex > 0) {
        const TreasureCavesTierConfig* previous = GetTierConfig(tierIndex - 1);
        return previous != nullptr && !previous->sets.empty() ? &previous->sets.back() : nullptr;
    }
    GrixLogger::LogError("Tried to get previous set config on first tier and set");
    return nullptr;
}

int TreasureCaveProgressionData::GetGemsNeededForCurrentSet() const {
    const TreasureCavesSetConfig* set = GetSetConfig();
    return set != nullptr ? set->scoreTarget : 0;
}

std::shared_ptr<const Reward> TreasureCaveProgressionData::GetSetReward() const {
    const TreasureCavesSetConfig* set = GetSetConfig();
    return set != nullptr ? set->reward : nullptr;
}

int TreasureCaveProgressionData::GetNumSets() const {
    return treasureCaveConfig != nullptr ? treasureCaveConfig->numSets : 0;
}

int TreasureCaveProgressionData::GetCurrentVisibleGlobalSetIndex() const {
    const TreasureCavesSetConfig* set = GetSetConfig();
    return set != nullptr ? set->globalSetIndex : 0;
}

// Progress

namespace {

int NumSets(const TreasureCavesTierConfig* tier) {
    return tier != nullptr ? static_cast<int>(tier->sets.size()) : 0;
}

}  // namespace

// The encounter index also counts the victories in the set. With 3 encounters, 0 to 2 name the one
// to play and 3 means completed. A position without a config is never completed.
bool TreasureCaveProgressionData::IsSetCompleted() const {
    const TreasureCavesSetConfig* set = GetSetConfig();
    return set != nullptr && encounterIndex >= static_cast<int>(set->encounters.size());
}

bool TreasureCaveProgressionData::IsLastSetOnTier() const {
    return setIndex + 1 == NumSets(GetTierConfig());
}

// ClaimSet moves the set index past the last set for a moment, and ClaimTier then settles it. A
// tier without a config has 0 sets, so it reads as completed from set 0 on.
bool TreasureCaveProgressionData::IsTierCompleted() const {
    return setIndex >= NumSets(GetTierConfig());
}

// Treats a completed set as already left, even before it is claimed. In a tier of 3 sets,
// completed set 1 gives 2 and completed set 2 gives 0.
int TreasureCaveProgressionData::GetActualSetIndex() const {
    if (IsSetCompleted()) {
        return IsLastSetOnTier() ? 0 : setIndex + 1;
    }
    return setIndex;
}

bool TreasureCaveProgressionData::HasCompletedAll() const {
    if (!highestTierClaimed || !highestSetClaimed || treasureCaveConfig == nullptr) {
        return false;
    }
    const int lastTier = static_cast<int>(treasureCaveConfig->tiers.size()) - 1;
    if (*highestTierClaimed < lastTier) {
        return false;
    }
    // A claimed tier beyond the last one, as when the content has become shorter than the saved
    // progress, counts as finished whatever the set is.
    if (*highestTierClaimed > lastTier) {
        return true;
    }
    // Indexes start at 0, so with 4 sets in the last tier, set 3 must have been claimed.
    return *highestSetClaimed >= NumSets(GetTierConfig(lastTier)) - 1;
}

// A defeat can still raise the best score, but only a victory moves the position.
void TreasureCaveProgressionData::CompleteEncounter(bool victory, int score) {
    highestScoreOnCurrentSet = std::max(score, highestScoreOnCurrentSet);
    if (victory) {
        ++encounterIndex;
    }
}

void TreasureCaveProgressionData::ClaimSet() {
    if (!IsSetCompleted()) {
        GrixLogger::LogError("Trying to claim set that is not completed");
        return;
    }
    // Must come before the indexes move, because the pair has to name the set that was just
    // completed.
    UpdateHighestTierAndSet(tierIndex, setIndex);
    highestScoreOnCurrentSet = 0;
    ++setIndex;
    encounterIndex = 0;
    ClaimTier();
}

// Settles the set index after a claim. In a tier of 3 sets, index 3 becomes set 0 of the next
// tier, or falls back to 2 when there is no next tier. ClaimSet has already put the encounter
// index at 0, so that last set can be played again. The lower bound of 0 keeps a tier without sets
// from giving -1.
void TreasureCaveProgressionData::ClaimTier() {
    if (setIndex < NumSets(GetTierConfig())) {
        return;
    }
    if (GetTierConfig(tierIndex + 1) != nullptr) {
        ++tierIndex;
        setIndex = 0;
    } else {
        // The cave keeps offering its last set.
        setIndex = std::max(0, NumSets(GetTierConfig()) - 1);
    }
}

// The pair only moves up, ordered by tier first and set second: tier 1, set 0 replaces tier 0, set
// 5, but not the other way round. While either half is unset, any pair is taken.
void TreasureCaveProgressionData::UpdateHighestTierAndSet(int tier, int set) {
    if (highestTierClaimed && highestSetClaimed &&
        (tier < *highestTierClaimed || (tier == *highestTierClaimed && *highestSetClaimed >= set))) {
        return;
    }
    highestTierClaimed = tier;
    highestSetClaimed = set;
}

// Records the set just before the current position as claimed. At tier 2, set 0, with 4 sets in
// tier 1, that is tier 1, set 3. At tier 0, set 0 nothing comes before, so the pair stays as it
// is.
void TreasureCaveProgressionData::UpdateHighestTierAndSetToPreviousSet() {
    if (setIndex > 0) {
        UpdateHighestTierAndSet(tierIndex, setIndex - 1);
    } else if (tierIndex > 0) {
        UpdateHighestTierAndSet(tierIndex - 1, NumSets(GetTierConfig(tierIndex - 1)) - 1);
    }
}

// The set matters only within the lock's own tier. A lock on tier 1, set 2 is open at tier 1, set
// 2 and at tier 2, set 0, but closed at tier 1, set 1.
bool TreasureCaveProgressionData::IsTreasureCaveLockUnlocked(const TreasureCavesProgressLockDto& lock) const {
    if (lock.tier == tierIndex) {
        return setIndex >= lock.set;
    }
    return tierIndex >= lock.tier;
}

void TreasureCaveProgressionData::AddCollectedSunGems([[maybe_unused]] const LootResult* loot,
                                                      [[maybe_unused]] const LootResult* loot2) {
    userProgressionData->SaveNow(true);
}

void TreasureCaveProgressionData::AddCollectedSunGems([[maybe_unused]] int amount) {
    userProgressionData->SaveNow(true);
}

// Attempts

void TreasureCaveProgressionData::ActivateCooldown(DateTime clientTime) {
    if (startEncounterCooldown) {
        startEncounterCooldown->ActivateCooldown(clientTime);
    }
}

void TreasureCaveProgressionData::ReserveActivation() {
    if (startEncounterCooldown) {
        startEncounterCooldown->ReserveActivation();
    }
}

void TreasureCaveProgressionData::RemoveReservedActivation() {
    if (startEncounterCooldown) {
        startEncounterCooldown->RemoveReservedActivation();
    }
}

int TreasureCaveProgressionData::GetAttemptsLeft() const {
    return startEncounterCooldown ? startEncounterCooldown->GetNumActivationsRemaining(TimeManager::ServerTimeUtc())
                                  : 0;
}

int TreasureCaveProgressionData::GetMaxAttempts() const {
    return startEncounterCooldown ? startEncounterCooldown->GetMaxActivations() : 0;
}

// Without a cooldown object this answers false, while GetAttemptsLeft answers 0, so the two aren't
// interchangeable as a test for starting an encounter.
bool TreasureCaveProgressionData::IsOnCooldown(DateTime serverNow) const {
    return startEncounterCooldown && !startEncounterCooldown->CanActivate(serverNow);
}

// The three timers up to GetTimeUntilCooldownEnds pass client time, whereas the attempt count and
// the reset slot take server time. Keep each call on its own clock.
TimeUntilTimerReady TreasureCaveProgressionData::GetTimeUntilNextAttempt() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(startEncounterCooldown.get(),
                                                                  TimeManager::CurrentClientTimeUtc());
}

TimeUntilTimerReady TreasureCaveProgressionData::GetTimeUntilNextAttemptIgnoreCooldown() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilNextNonBufferedAttempt(startEncounterCooldown.get(),
                                                                        TimeManager::CurrentClientTimeUtc());
}

TimeUntilTimerReady TreasureCaveProgressionData::GetTimeUntilCooldownEnds() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilCooldownEnds(startEncounterCooldown.get(),
                                                              TimeManager::CurrentClientTimeUtc());
}

TimeUntilTimerReady TreasureCaveProgressionData::GetTimeToNewAttempts() const {
    return SchedulerTools::GetTimeToNextSlotStart(
        startEncounterCooldown ? startEncounterCooldown->resetScheduler.get() : nullptr, TimeManager::ServerTimeUtc());
}

// A cave that the content doesn't know counts as locked.
bool TreasureCaveProgressionData::IsCaveUnlocked() const {
    return treasureCaveConfig != nullptr &&
           LockProgression::IsUnlocked(*userProgressionData, treasureCaveConfig->availabilityLock);
}

// Simulated runs

const TreasureCavesSetConfig* TreasureCaveProgressionData::GetSimulationSet() const {
    // Simulated runs repeat the highest claimed set, not the current one, so there is nothing to
    // simulate before the first claim.
    if (!highestTierClaimed || !highestSetClaimed || treasureCaveConfig == nullptr) {
        return nullptr;
    }
    return treasureCaveConfig->GetSet(*highestTierClaimed, *highestSetClaimed);
}

std::optional<TreasureCavesSimulationData> TreasureCaveProgressionData::GetSimulationData() const {
    const TreasureCavesSetConfig* simulationSet = GetSimulationSet();
    // GetSimulationSet returns null without a config, so past this test `treasureCaveConfig` can
    // be read directly.
    if (simulationSet == nullptr) {
        return std::nullopt;
    }
    const LineupFiltersConfig* filters =
        treasureCaveConfig->lineupRestrictions ? &*treasureCaveConfig->lineupRestrictions : nullptr;
    const std::vector<const UnitTypeConfig*> candidates =
        userProgressionData->units.GetAllUnitsMatchingAllFilters(filters);
    return TreasureCavesSimulationData(
        UnitCalculator::GetTreasureCavesSimulateLineupsForUnits(candidates, *gameConfig, *userProgressionData),
        *simulationSet, treasureCaveConfig->scoreItems);
}

bool TreasureCaveProgressionData::CanSimulateOnCurrentSet() const {
    const TreasureCavesSetConfig* set = GetSetConfig();
    return set != nullptr && set->canSimulate;
}

bool TreasureCaveProgressionData::CanSimulateWithPlayPasses([[maybe_unused]] DateTime serverNow) const {
    return CanSimulateOnCurrentSet() && IsCaveUnlocked();
}

// Adds the cooldown to the test; CanSimulateWithPlayPasses leaves it out and ignores the time it
// is given.
bool TreasureCaveProgressionData::CanSimulateWithoutPlayPasses(DateTime serverNow) const {
    return CanSimulateWithPlayPasses(serverNow) && !IsOnCooldown(serverNow);
}

// Reports only the first refusal that applies. A product stands in for a missing attempt. The
// cheat skips the tests of the set and the cave's lock, but still needs an attempt or a product,
// and simulation data.
bool TreasureCaveProgressionData::CanDoSimulationAttempt(const Product* startEncounterProduct,
                                                         const ErrorCallback& errorCallback, bool cheat) const {
    std::string refusal;
    if (startEncounterProduct == nullptr && GetAttemptsLeft() <= 0) {
        refusal = "Can't simulate without attempts";
    } else if (!cheat && !(CanSimulateOnCurrentSet() && IsCaveUnlocked())) {
        refusal = "Can't simulate" + treasureCaveProgressId;
    } else if (!GetSimulationData()) {
        refusal = "Failed to get simulation data";
    }
    if (refusal.empty()) {
        return true;
    }
    if (errorCallback) {
        errorCallback(Error("NOT_ALLOWED", refusal), nullptr);
    }
    return false;
}

std::vector<ItemAmountConfig> TreasureCaveProgressionData::GetMaxSimulationReward() const {
    return treasureCaveConfig != nullptr ? treasureCaveConfig->GetMaxSimulationReward()
                                         : std::vector<ItemAmountConfig>();
}

// Developer tools

void TreasureCaveProgressionData::Cheat_SetTier(int tier) {
    setIndex = 0;
    encounterIndex = 0;
    highestScoreOnCurrentSet = 0;
    tierIndex = tier;
    // The pair must be emptied first, since UpdateHighestTierAndSet never lowers it: after a jump
    // from tier 4 back to tier 1 it would still name the higher tier.
    highestTierClaimed.reset();
    highestSetClaimed.reset();
    UpdateHighestTierAndSetToPreviousSet();
    userProgressionData->SaveNow(true);
}

void TreasureCaveProgressionData::Cheat_SetSet(int set) {
    setIndex = set;
    encounterIndex = 0;
    highestScoreOnCurrentSet = 0;
    // Emptied so that a jump back lowers the record too. Going to set 2 then records set 1 of the
    // same tier; going to set 0 of tier 0 leaves the pair empty, and with it no set to simulate.
    highestTierClaimed.reset();
    highestSetClaimed.reset();
    UpdateHighestTierAndSetToPreviousSet();
    userProgressionData->SaveNow(true);
}

bool TreasureCaveProgressionData::Cheat_SetEncounter(int index) {
    const TreasureCavesSetConfig* set = GetSetConfig();
    // The number of encounters itself is refused, so this can select the last encounter of a set
    // but can't mark the set as completed.
    if (set == nullptr || index < 0 || index >= static_cast<int>(set->encounters.size())) {
        return false;
    }
    encounterIndex = index;
    userProgressionData->SaveNow(true);
    return true;
}

}  // namespace grix
