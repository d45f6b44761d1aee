#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/Rarity.h"
#include "progress/IGameModesWithLockConfig.h"
#include "progress/ProgressRecord.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"

namespace grix {

class Archive;
struct Encounter;
struct LootResult;
struct MaxLootConfigDto;
struct TreasureCaveConfig;
struct TreasureCavesProgressLockDto;
struct TreasureCavesSetConfig;
struct Universe;

/// The player's treasure caves: one record per cave, and the start-encounter attempts that all caves share (their
/// energy). Part of UserProgressionData.
///
/// Records whose cave the content no longer has stay in the list, unbound, and the questions that need the content
/// pass over them.
struct TreasureCavesProgressionData : ProgressRecord, IGameModesWithLockConfig {
    std::vector<std::shared_ptr<TreasureCaveProgressionData>> treasureCaves;
    std::optional<GeneralCooldownData> startEncounterCooldown;

    void Describe(Archive& archive);

    void Reset();
    void OnLoad();
    void InitModel();
    void CreateDefaultState();
    std::shared_ptr<TreasureCaveProgressionData> CreateTreasureCaveDefaultState(const TreasureCaveConfig& config);

    // Unknown ids give null, false or 0, without a log.

    std::shared_ptr<TreasureCaveProgressionData> GetTreasureCave(const std::string& treasureCaveProgressId) const;
    std::shared_ptr<TreasureCaveProgressionData> GetTreasureCave(Rarity rarity) const;
    bool RequiresEnergyToPlay() const;
    bool HasEnoughEnergyToPlay() const;
    void ActivateCooldown(const std::string& treasureCaveProgressId, DateTime clientNow);
    bool IsOnCooldown(const std::string& treasureCaveProgressId) const;
    bool IsTreasureCavesLockUnlocked(const TreasureCavesProgressLockDto* minTreasureCavesProgress) const;
    std::shared_ptr<Encounter> CreateEncounter(const std::string& treasureCaveProgressId,
                                               const Universe& universe) const;
    static std::shared_ptr<MaxLootConfigDto> GetMaxLoot(const TreasureCaveConfig& treasureCaveConfig,
                                                        const TreasureCavesSetConfig& treasureCavesSetConfig);
    /// After every battle, won or lost; the score counts the score items of the killed enemies' loot.
    void CompleteEncounter(const std::string& treasureCaveProgressId, bool victory, int expectedScore,
                           const LootResult* enemiesKilledLoot);
    int GetGameModeProgress(const std::string& treasureCaveProgressId) const;
    /// The live event is not used.
    int GetNumberOfUnlockableLocks(const LiveEventProgressionData* liveEvent) const override;
    /// An empty id resets the shared attempts, else those of that cave.
    void Cheat_ResetCooldowns(const std::string& treasureCaveProgressId);
};

}  // namespace grix
