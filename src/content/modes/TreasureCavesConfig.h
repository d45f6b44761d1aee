#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/schedules/CooldownConfig.h"
#include "content/world/LockConfig.h"

namespace grix {

struct LockConfigDto;
struct LootResult;
struct Product;
struct Reward;
struct Universe;

struct TreasureCavesEncounterConfig {
    std::shared_ptr<const Reward> reward;
};

/// One score target of a cave. In place of playing it, the player may send line-ups whose power gives the score.
struct TreasureCavesSetConfig {
    static constexpr int maxSimulationLineups = 3;

    std::string name;
    std::string levelId;
    int encounterPower = 0;
    int scoreTarget = 0;
    std::vector<TreasureCavesEncounterConfig> encounters;
    std::shared_ptr<const Reward> reward;

    /// Counted across all tiers.
    int globalSetIndex = 0;
    bool canSimulate = false;

    /// The power that a simulation needs for the full score.
    int GetSimulationEncounterPower() const { return maxSimulationLineups * encounterPower; }
    int GetSimulationScore(int power) const;

    /// The score spread evenly over the items.
    static std::vector<ItemAmountConfig> GetSimulationRewardItems2(int scoreTarget,
                                                                   const std::vector<const ItemConfig*>& scoreItems);
    std::vector<ItemAmountConfig> GetSimulationRewardItems(int power,
                                                           const std::vector<const ItemConfig*>& scoreItems) const;
    std::vector<ItemAmountConfig> GetMaxSimulationRewardItems(const std::vector<const ItemConfig*>& scoreItems) const;

    /// What each size of urn is worth in a level that is built for `powerScaleTargetScore`.
    void GetUrnScores(const GameConfig& gameConfig, int powerScaleTargetScore, int& small, int& medium,
                      int& large) const;
};

namespace TreasureCavesSetConfigExtension {

/// The score that the set's level is built for at the set's power.
int GetPowerScaleTargetScore(const TreasureCavesSetConfig& setConfig, const Universe& universe);
void GetUrnScores(const TreasureCavesSetConfig& setConfig, const GameConfig& gameConfig, const Universe& universe,
                  int& small, int& medium, int& large);

}  // namespace TreasureCavesSetConfigExtension

struct TreasureCaveTierVisuals {
    GRIX_NESTED_ENUM(Style, Magic, Black, Gold, Silver, Bronze, Iron);

    std::string visualId;
    Style style = Style::Magic;

    void Describe(Archive& archive);
};

struct TreasureCavesTierConfig {
    std::string visualId;
    std::vector<TreasureCavesSetConfig> sets;

    /// Attached by the content binding.
    const TreasureCaveTierVisuals* visuals = nullptr;
};

/// One treasure cave: tiers of sets, scored by the items collected. Owned by the content load.
struct TreasureCaveConfig {
    std::string treasureCaveProgressId;
    Rarity rarity = Rarity::Poor;
    std::optional<LockConfig> availabilityLock;
    std::optional<LineupFiltersConfig> lineupRestrictions;
    LineupRestriction simpleLineupRestriction;
    std::vector<TreasureCavesTierConfig> tiers;
    std::vector<std::string> scoreItemIds;
    std::vector<const ItemConfig*> scoreItems;
    std::shared_ptr<const Product> startEncounterProduct;
    int lootToScoreFactor = 0;
    std::string lootUnitId;
    const UnitTypeConfig* lootUnit = nullptr;
    std::optional<int> simulationAvailableFromSet;
    CooldownConfig startEncounterCooldown;
    std::shared_ptr<const SchedulerConfig> startEncounterCooldownResetScheduler;
    int numSets = 0;
    int maxSimulationScore = 0;

    /// Kept until `availabilityLock` is resolved.
    std::shared_ptr<const LockConfigDto> availabilityLockDto;

    // Null outside the lists.
    const TreasureCavesTierConfig* GetTier(int tier) const;
    const TreasureCavesSetConfig* GetSet(int tier, int set) const;
    const TreasureCavesSetConfig* GetLastSetConfig() const;

    bool CanSimulate() const { return simulationAvailableFromSet.has_value(); }
    std::vector<ItemAmountConfig> GetMaxSimulationReward() const;
    std::shared_ptr<const Reward> GetSimulationReward(const TreasureCavesSetConfig& setConfig, int power) const;

    /// The score target of the last set that this power exceeds; that of the very last set when it exceeds none.
    int GetMaxScoreForSetWithSimulationPower(int simulationPower) const;
};

namespace TreasureCaveConfigExtension {

/// 0 without loot.
int GetScore(const TreasureCaveConfig& treasureCaveConfig, const LootResult* enemiesKilledLoot);

}  // namespace TreasureCaveConfigExtension

/// The treasure-cave mode, owned by the GameConfig.
struct TreasureCavesConfig {
    /// By progress id.
    OrderedMap<std::string, const TreasureCaveConfig*> treasureCaves;
    CooldownConfig startEncounterCooldown;
    std::shared_ptr<const SchedulerConfig> startEncounterCooldownResetScheduler;
    int grassBaseScore = 0;
    int smallUrnBaseScore = 0;
    int mediumUrnBaseScore = 0;
    int largeUrnBaseScore = 0;

    // The caches of GetTreasureCaves.
    mutable std::optional<std::vector<const TreasureCaveConfig*>> increasingTreasureCavesConfig;
    mutable std::optional<std::vector<const TreasureCaveConfig*>> decreasingTreasureCavesConfig;

    // A miss gives null and is not logged.
    const TreasureCaveConfig* GetTreasureCave(const std::string& treasureCaveProgressId) const;
    const TreasureCavesSetConfig* GetTreasureCavesSetConfig(const std::string& treasureCaveProgressId, int tier,
                                                            int set) const;
    std::shared_ptr<const Reward> GetTreasureCavesSetReward(const std::string& treasureCaveProgressId, int tier,
                                                            int set) const;

    const std::vector<const TreasureCaveConfig*>& GetTreasureCaves(bool increasingRarity) const;
    std::vector<const TreasureCaveConfig*> GetSortedTreasureCaves(bool increasingRarity) const;
};

}  // namespace grix
