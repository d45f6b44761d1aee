#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/items/ItemAmountConfig.h"
#include "messages/config/LockConfigDto.h"
#include "progress/caves/TreasureCavesSimulationData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "sdk/web/Error.h"

namespace grix {

class Archive;
class GameConfig;
class UserProgressionData;
struct LootResult;
struct Product;
struct Reward;
struct RewardResult;
struct TreasureCaveConfig;
struct TreasureCavesSetConfig;
struct TreasureCavesTierConfig;

/// One treasure cave: its tier and set, the wins and best score on that set, the highest set whose reward was
/// claimed, which is also what a simulated run is measured against, and the cave's own attempts.
struct TreasureCaveProgressionData {
    /// A refusal, at once and without the server.
    using ErrorCallback = std::function<void(const MaybeError&, const std::shared_ptr<RewardResult>&)>;

    std::string treasureCaveProgressId;
    int highestScoreOnCurrentSet = 0;
    int tierIndex = 0;
    int setIndex = 0;
    /// Battles won on the current set.
    int encounterIndex = 0;
    /// Shared with the location's start rules.
    std::shared_ptr<GeneralCooldownData> startEncounterCooldown;
    std::optional<int> highestTierClaimed;
    std::optional<int> highestSetClaimed;

    // Not saved.
    UserProgressionData* userProgressionData = nullptr;
    const TreasureCaveConfig* treasureCaveConfig = nullptr;
    const GameConfig* gameConfig = nullptr;

    void Describe(Archive& archive);

    void OnLoad(UserProgressionData& root) { userProgressionData = &root; }
    void InitModel(const GameConfig& newGameConfig);
    void Reset();

    // Content; null out of range or without the cave's content

    int GetTierIndex() const { return tierIndex; }
    int GetVisibleSetIndex() const { return setIndex; }
    const TreasureCavesTierConfig* GetTierConfig() const { return GetTierConfig(tierIndex); }
    const TreasureCavesTierConfig* GetVisibleTierConfig() const { return GetTierConfig(); }
    const TreasureCavesTierConfig* GetTierConfig(int tier) const;
    const TreasureCavesSetConfig* GetSetConfig() const;
    const TreasureCavesSetConfig* GetVisibleSetConfig() const { return GetSetConfig(); }
    const std::vector<TreasureCavesTierConfig>* GetTiersConfig() const;
    const TreasureCavesSetConfig* GetLastSetConfig() const;
    /// Across tiers; logs on the very first set.
    const TreasureCavesSetConfig* GetPreviousSetConfig() const;
    int GetGemsNeededForCurrentSet() const;
    int GetGemsForVisibleSet() const { return GetGemsNeededForCurrentSet(); }
    std::shared_ptr<const Reward> GetSetReward() const;
    int GetNumSets() const;
    int GetCurrentVisibleGlobalSetIndex() const;

    // Progress

    bool IsSetCompleted() const;
    bool IsLastSetOnTier() const;
    bool IsTierCompleted() const;
    int GetActualSetIndex() const;
    bool HasCompletedAll() const;
    void CompleteEncounter(bool victory, int score);
    /// Once the server granted the set reward.
    void ClaimSet();
    void ClaimTier();
    /// The claimed pair only moves forward.
    void UpdateHighestTierAndSet(int tier, int set);
    void UpdateHighestTierAndSetToPreviousSet();
    bool IsTreasureCaveLockUnlocked(const TreasureCavesProgressLockDto& lock) const;
    /// Set index + tier index × 10.
    int GetGameModeProgress() const { return setIndex + tierIndex * 10; }
    /// The amounts live in the inventory; this only saves.
    void AddCollectedSunGems(const LootResult* loot, const LootResult* loot2);
    void AddCollectedSunGems(int amount);

    // Attempts

    void ActivateCooldown(DateTime clientTime);
    void ReserveActivation();
    void RemoveReservedActivation();
    int GetAttemptsLeft() const;
    int GetMaxAttempts() const;
    bool IsOnCooldown(DateTime serverNow) const;
    TimeUntilTimerReady GetTimeUntilNextAttempt() const;
    TimeUntilTimerReady GetTimeUntilNextAttemptIgnoreCooldown() const;
    TimeUntilTimerReady GetTimeUntilCooldownEnds() const;
    TimeUntilTimerReady GetTimeToNewAttempts() const;
    bool IsCaveUnlocked() const;

    // Simulated runs

    /// The highest claimed set; null before any claim.
    const TreasureCavesSetConfig* GetSimulationSet() const;
    std::optional<TreasureCavesSimulationData> GetSimulationData() const;
    bool CanSimulateOnCurrentSet() const;
    bool CanSimulateWithPlayPasses(DateTime serverNow) const;
    bool CanSimulateWithoutPlayPasses(DateTime serverNow) const;
    /// A refusal calls the callback at once.
    bool CanDoSimulationAttempt(const Product* startEncounterProduct, const ErrorCallback& errorCallback,
                                bool cheat) const;
    std::vector<ItemAmountConfig> GetMaxSimulationReward() const;

    // Developer tools

    void Cheat_SetTier(int tier);
    void Cheat_SetSet(int set);
    bool Cheat_SetEncounter(int index);
};

}  // namespace grix
