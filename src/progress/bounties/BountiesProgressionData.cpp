/*
 * Finds the player's bounties, works out whether they are unlocked, and tracks the attempts that
 * starting one uses up. OnLoad hands the root to the records and InitModel ties them to the
 * content, which the lock questions and encounter lists build on. Questions about a single bounty
 * look up its record and pass on to it, with 0 or an empty list when there is none. A start
 * touches two cooldowns: the shared one kept here and the bounty's own.
 */
#include "progress/bounties/BountiesProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/modes/BountiesConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"

namespace grix {

void BountiesProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bounties, startEncounterCooldown);
}

void BountiesProgressionData::Reset() {
    bounties = {};
}

void BountiesProgressionData::OnLoad() {
    for (const std::shared_ptr<BountyProgressionData>& bounty : bounties) {
        bounty->OnLoad(Root());
    }
}

void BountiesProgressionData::InitModel() {
    // The predicate does the setup as well as the test. erase_if calls it once per record, so the
    // survivors are tied to the current content in the same pass. A dropped record lives on while
    // someone else holds its pointer.
    std::erase_if(bounties, [this](const std::shared_ptr<BountyProgressionData>& bounty) {
        return !bounty->InitModel(Content());
    });
}

// The first match wins if two records share a rarity; null when none has it.
std::shared_ptr<BountyProgressionData> BountiesProgressionData::GetBounty(Rarity rarity) const {
    const auto found = std::ranges::find_if(
        bounties, [rarity](const std::shared_ptr<BountyProgressionData>& bounty) { return bounty->rarity == rarity; });
    return found != bounties.end() ? *found : nullptr;
}

std::shared_ptr<BountyProgressionData> BountiesProgressionData::GetAnyBounty() const {
    return bounties.empty() ? nullptr : bounties.front();
}

std::shared_ptr<BountyProgressionData> BountiesProgressionData::GetBounty(const std::string& bountyProgressId,
                                                                          bool required) const {
    const auto found = std::ranges::find_if(bounties, [&](const std::shared_ptr<BountyProgressionData>& bounty) {
        return bounty->bountyProgressId == bountyProgressId;
    });
    if (found != bounties.end()) {
        return *found;
    }
    if (required) {
        GrixLogger::LogError("No bounty found with bountyProgressId: {}", bountyProgressId);
    }
    return nullptr;
}

// An unknown id counts as no progress and is not logged.
int BountiesProgressionData::GetGameModeProgress(const std::string& bountyProgressId) const {
    const std::shared_ptr<BountyProgressionData> bounty = GetBounty(bountyProgressId, false);
    return bounty != nullptr ? bounty->GetGameModeProgress() : 0;
}

void BountiesProgressionData::SetNeedsToRefreshBounties() {
    // The records stay in place and can still be read; only their creation time goes.
    for (const std::shared_ptr<BountyProgressionData>& bounty : bounties) {
        bounty->createdOn.reset();
    }
}

// A bounty without a lock counts as open. With no bounties at all the answer is false, since
// any_of needs a match.
bool BountiesProgressionData::IsOneBountyProgressionLaneUnlocked() const {
    return std::ranges::any_of(bounties, [this](const std::shared_ptr<BountyProgressionData>& bounty) {
        const BountyConfig* config = bounty->bountyConfig;
        // Null when the bounty has no config, no lock, or a lock without a progress condition, and
        // IsBountyLockUnlocked takes null as open. Otherwise it points into the config.
        const BountyProgressLockDto* lock =
            config != nullptr && config->availabilityLock && config->availabilityLock->minBountyProgress
                ? &*config->availabilityLock->minBountyProgress
                : nullptr;
        return IsBountyLockUnlocked(lock);
    });
}

bool BountiesProgressionData::IsBountiesUnlocked() const {
    return IsOneBountyProgressionLaneUnlocked() &&
           LockProgression::IsLocationUnlocked(Root(), Content().standardLocations.bounty);
}

bool BountiesProgressionData::IsBountyLockUnlocked(const BountyProgressLockDto* minBountyProgress) const {
    if (minBountyProgress == nullptr) {
        return true;
    }
    // The lock names the bounty whose progress counts, which need not be the one it guards. If the
    // player has no such bounty, the lock stays shut.
    const std::shared_ptr<BountyProgressionData> bounty = GetBounty(minBountyProgress->progressId, false);
    return bounty != nullptr && bounty->IsBountyLockUnlocked(*minBountyProgress);
}

// Energy

bool BountiesProgressionData::RequiresEnergyToPlay() const {
    return startEncounterCooldown && startEncounterCooldown->config &&
           startEncounterCooldown->config->maxBufferedAttempts > 0;
}

// Also false without a shared cooldown, so false alone does not mean that the energy has run out.
// RequiresEnergyToPlay tells the two cases apart.
bool BountiesProgressionData::HasEnoughEnergyToPlay() const {
    return startEncounterCooldown &&
           startEncounterCooldown->GetNumActivationsRemaining(TimeManager::ServerTimeUtc()) > 0;
}

// Charges a start to both cooldowns. The shared one does not depend on the id, so it is activated
// even when the bounty is not found and the lane part only logs.
void BountiesProgressionData::ActivateCooldown(const std::string& bountyProgressId, DateTime clientNow) {
    ActivateEnergyCooldown(clientNow);
    ActiveLaneCooldown(bountyProgressId, clientNow);
}

void BountiesProgressionData::ActiveLaneCooldown(const std::string& bountyProgressId, DateTime clientNow) {
    if (const std::shared_ptr<BountyProgressionData> bounty = GetBounty(bountyProgressId, true)) {
        bounty->ActivateCooldown(clientNow);
    }
}

void BountiesProgressionData::ActivateEnergyCooldown(DateTime clientNow) {
    if (startEncounterCooldown) {
        startEncounterCooldown->ActivateCooldown(clientNow);
    }
}

// 0 can also mean that there is no shared cooldown, in which case GetTimeUntilNextAttempt answers
// ready now.
int BountiesProgressionData::GetRemainingAttempts() const {
    return startEncounterCooldown ? SchedulerAndCooldownManager::GetNumCurrentAttempts(&*startEncounterCooldown,
                                                                                       TimeManager::ServerTimeUtc())
                                  : 0;
}

TimeUntilTimerReady BountiesProgressionData::GetTimeUntilNextAttempt() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::GetTimeUntilNextBuffer(&*startEncounterCooldown,
                                                               TimeManager::CurrentClientTimeUtc());
}

std::vector<std::shared_ptr<Encounter>> BountiesProgressionData::GetBountyEncounters(Rarity rarity,
                                                                                     const Universe& universe) const {
    const std::shared_ptr<BountyProgressionData> bounty = GetBounty(rarity);
    return bounty != nullptr ? bounty->GetBountyEncounters(universe) : std::vector<std::shared_ptr<Encounter>>();
}

// Unlike the lookup by rarity, a miss is logged here; both then give an empty list.
std::vector<std::shared_ptr<Encounter>> BountiesProgressionData::GetBountyEncounters(
    const std::string& bountyProgressId, const Universe& universe) const {
    const std::shared_ptr<BountyProgressionData> bounty = GetBounty(bountyProgressId, true);
    return bounty != nullptr ? bounty->GetBountyEncounters(universe) : std::vector<std::shared_ptr<Encounter>>();
}

// Unlockable rarity locks

namespace {

bool CanUnlockStep(const UserProgressionData& root, FtueStep step, const LockConfig& lock) {
    return LockProgression::CanBeUnlocked(root, step,
                                          lock.collectionRequirements ? &*lock.collectionRequirements : nullptr);
}

// A lock without simple collection requirements counts as Common, and the rarity picks the
// FtueStep that the counts below test.
Rarity LockRarity(const LockConfig& lock) {
    return lock.simpleCollectionRequirements ? lock.simpleCollectionRequirements->rarity : Rarity::Common;
}

}  // namespace

int BountiesProgressionData::GetNumberOfUnlockableLocks(const LiveEventProgressionData* liveEvent) const {
    return liveEvent != nullptr ? GetNumberOfUnlockableLocksEvent(*liveEvent) : GetNumberOfUnlockableLocks();
}

// The rarity is taken from the lock, not from the bounty. Bounties without a config or a lock add
// nothing.
int BountiesProgressionData::GetNumberOfUnlockableLocks() const {
    int count = 0;
    for (const std::shared_ptr<BountyProgressionData>& bounty : bounties) {
        const BountyConfig* config = bounty->bountyConfig;
        if (config == nullptr || !config->availabilityLock) {
            continue;
        }
        const LockConfig& lock = *config->availabilityLock;
        if (CanUnlockStep(Root(), FtueProgressionData::GetBountiesRarityLockStep(LockRarity(lock)), lock)) {
            ++count;
        }
    }
    return count;
}

// Goes from the event's encounters to the player's bounties by id and counts per encounter, so two
// encounters that share one unlockable bounty add 2. The steps tested are those for bounty mobs,
// not the ones used for the bounties themselves.
int BountiesProgressionData::GetNumberOfUnlockableLocksEvent(const LiveEventProgressionData& liveEvent) const {
    int count = 0;
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : liveEvent.encounters) {
        if (encounter == nullptr || !encounter->bounty) {
            continue;
        }
        const std::shared_ptr<BountyProgressionData> bounty = GetBounty(encounter->bounty->bountyProgressId, false);
        const BountyConfig* config = bounty != nullptr ? bounty->bountyConfig : nullptr;
        if (config == nullptr || !config->availabilityLock) {
            continue;
        }
        const LockConfig& lock = *config->availabilityLock;
        if (CanUnlockStep(Root(), FtueProgressionData::GetBountyMobRarityLockStep(LockRarity(lock)), lock)) {
            ++count;
        }
    }
    return count;
}

}  // namespace grix
