#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/Rarity.h"
#include "progress/IGameModesWithLockConfig.h"
#include "progress/ProgressRecord.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"

namespace grix {

class Archive;
struct BountyProgressLockDto;
struct Encounter;
struct Universe;

/// The player's bounties: one record per bounty state that the server sent, and the start-encounter attempts that all
/// bounties share (their energy). Part of UserProgressionData; a fetch of all states replaces its records.
struct BountiesProgressionData : ProgressRecord, IGameModesWithLockConfig {
    std::vector<std::shared_ptr<BountyProgressionData>> bounties;
    std::optional<GeneralCooldownData> startEncounterCooldown;

    void Describe(Archive& archive);

    /// The shared attempts stay.
    void Reset();
    void OnLoad();
    /// Drops the records whose bounty the content no longer has.
    void InitModel();

    std::shared_ptr<BountyProgressionData> GetBounty(Rarity rarity) const;
    std::shared_ptr<BountyProgressionData> GetAnyBounty() const;
    /// `required` logs a miss.
    std::shared_ptr<BountyProgressionData> GetBounty(const std::string& bountyProgressId, bool required) const;
    int GetGameModeProgress(const std::string& bountyProgressId) const;
    /// Makes the bounty logic fetch every state again.
    void SetNeedsToRefreshBounties();
    bool IsOneBountyProgressionLaneUnlocked() const;
    bool IsBountiesUnlocked() const;
    bool IsBountyLockUnlocked(const BountyProgressLockDto* minBountyProgress) const;

    // Energy

    bool RequiresEnergyToPlay() const;
    bool HasEnoughEnergyToPlay() const;
    const GeneralCooldownData* GetEnergyCooldownData() const {
        return startEncounterCooldown ? &*startEncounterCooldown : nullptr;
    }
    void ActivateCooldown(const std::string& bountyProgressId, DateTime clientNow);
    void ActiveLaneCooldown(const std::string& bountyProgressId, DateTime clientNow);
    void ActivateEnergyCooldown(DateTime clientNow);
    int GetRemainingAttempts() const;
    TimeUntilTimerReady GetTimeUntilNextAttempt() const;

    std::vector<std::shared_ptr<Encounter>> GetBountyEncounters(Rarity rarity, const Universe& universe) const;
    std::vector<std::shared_ptr<Encounter>> GetBountyEncounters(const std::string& bountyProgressId,
                                                                const Universe& universe) const;

    /// With an event, the locks of its bounty villains; without, those of the bounties.
    int GetNumberOfUnlockableLocks(const LiveEventProgressionData* liveEvent) const override;
    int GetNumberOfUnlockableLocks() const;
    int GetNumberOfUnlockableLocksEvent(const LiveEventProgressionData& liveEvent) const;
};

}  // namespace grix
