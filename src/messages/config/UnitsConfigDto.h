#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/config/FilterConfigDto.h"

namespace grix {

class Archive;

/// What filling one rune slot gives. Only the first stat above 0 counts.
struct UnitUpgradeSlotConfigDto {
    int strength = 0;
    int spellPower = 0;
    int growth = 0;
    int link = 0;
    int fuse = 0;
    int crit = 0;
    int block = 0;
    int large = 0;
    int shape = 0;

    void Describe(Archive& archive);
};

/// The rune slots of one rank.
struct UnitUpgradesConfigDto {
    std::vector<UnitUpgradeSlotConfigDto> slots;

    void Describe(Archive& archive);
};

struct UnitUpgradeTableConfigDto {
    std::vector<std::optional<UnitUpgradesConfigDto>> ranks;

    void Describe(Archive& archive);
};

struct UnitBaseStatsDto {
    int strength = 0;
    int growth = 0;
    int link = 0;
    int fuse = 0;
    int crit = 0;
    int block = 0;
    int large = 0;
    int shape = 0;

    void Describe(Archive& archive);
};

/// One kind of creature, whether the player's or an enemy.
struct UnitConfigDto {
    std::string color;
    std::string rarity;
    std::string role;
    std::string race;
    bool apparition = false;
    int startRank = 0;
    bool available = false;
    bool player = false;
    std::optional<UnitUpgradeTableConfigDto> upgradeTable;
    std::vector<std::string> lootNodeIds;
    int attackDelay = 0;
    std::optional<UnitBaseStatsDto> baseStats;
    /// One row per ability level: power, roll, luck and evolve, then the power multiplier of each. Short rows end in 0.
    std::optional<std::vector<std::vector<int>>> attackStatsLevels;
    std::optional<std::vector<std::vector<int>>> spellStatsLevels;

    void Describe(Archive& archive);
};

struct CostRewardAtRankDto {
    int slotInShardCost = 0;
    int slotInGoldCost = 0;
    int slotInXpReward = 0;
    int rankUpGoldCost = 0;
    int rankUpXpReward = 0;

    void Describe(Archive& archive);
};

struct UnitRankCostRewardDto {
    std::optional<std::vector<CostRewardAtRankDto>> costRewardAtRank;

    void Describe(Archive& archive);
};

/// The cost of an ability level for one race, in place of the usual one.
struct UnitElevationCostAtLevelDto {
    std::vector<ItemAmountDto> cost;
    int minRank = 0;

    void Describe(Archive& archive);
};

struct UnitAbilityLevelUpCostAtLevelDto {
    std::vector<ItemAmountDto> cost;
    int minRank = 0;
    OrderedMap<std::string, UnitElevationCostAtLevelDto> elevationCost;  ///< By race, in lower case.

    void Describe(Archive& archive);
};

/// The "units" section of the game config.
struct UnitsConfigDto {
    OrderedMap<std::string, std::optional<UnitConfigDto>> units;
    OrderedMap<std::string, UnitRankCostRewardDto> rankCostRewards;  ///< By rarity.
    /// By rarity, then by level.
    OrderedMap<std::string, std::vector<UnitAbilityLevelUpCostAtLevelDto>> unitAbilityLevelUpCosts;
    OrderedMap<std::string, std::vector<LineupFilterConfigSmallDto>> lineupFilters;

    void Describe(Archive& archive);
};

}  // namespace grix
