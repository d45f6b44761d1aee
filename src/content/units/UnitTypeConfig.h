#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitAbilityStats.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "content/units/UnitStats.h"
#include "content/units/UnitUpgradeTableConfig.h"

namespace grix {

class GameConfig;
struct UnitType;
struct LootNode;
struct UnitHeroStatIncreasesConfig;

/// The step from one ability level to the next.
struct UnitAbilityLevelUpCostAtLevel {
    std::vector<ItemAmountConfig> cost;
    /// The rank that the step needs; 0 for none.
    int minRank = 0;
    /// A special step, which opens the levels up to the next one.
    bool elevation = false;
    // The gold and the ability dust within `cost`, filled by Init.
    int gold = 0;
    int dust = 0;

    void Init(const GameConfig& gameConfig, Rarity rarity);
    int GetAmount(const ItemConfig* item) const;
};

/// One kind of creature, the player's or an enemy. Owned by the content; UnitConfig is a creature as someone has it.
struct UnitTypeConfig {
    std::string id;
    UnitElement element = UnitElement::NONE;
    Rarity rarity = Rarity::Common;
    UnitRole role = UnitRole::None;
    UnitRace race = UnitRace::Warriors;
    bool apparition = false;
    int startRank = 0;
    /// Enemy-only units have none.
    std::optional<SecuredUnitStats> baseStats;
    std::optional<UnitUpgradeTableConfig> upgradeTable;
    const UnitRankCostReward* unitRankCostReward = nullptr;
    /// Players can own and field it.
    bool player = false;
    bool available = false;
    std::vector<std::string> lootNodeIds;
    /// One for each id; null where the content lacks the node.
    std::vector<const LootNode*> lootNodes;
    /// The creature stone that unlocks it.
    const ItemConfig* gem = nullptr;
    std::vector<UnitAbilityStats> spellStatsLevels;
    std::vector<UnitAbilityStats> attackStatsLevels;
    /// Entry i is the step from ability level i to i + 1.
    std::vector<UnitAbilityLevelUpCostAtLevel> abilityLevelUpCosts;
    std::vector<std::string> tags;
    /// The designed asset, once the content is bound.
    const UnitType* visuals = nullptr;
    const UnitHeroStatIncreasesConfig* unitHeroStatIncreases = nullptr;
    std::vector<const ItemConfig*> equippableIdols;
    /// This unit's own move scores for the battle AI.
    OrderedMap<AiScoreReason, int> aiScores;

    const UnitType* GetUnitAsset() const { return visuals; }

    /// Null for an ability without levels, zeros for a negative level, and the last level's past the end.
    const UnitAbilityStats* GetAbilityStats(UnitAbility unitAbility, int level) const;
    static const UnitAbilityStats* GetAbilityStats(const std::vector<UnitAbilityStats>& stats, int level);

    int GetMaxAbilityLevel() const;
    int GetMaxRank() const;
    const HeroStatsData* GetHeroStatIncreasesAtRank(int rank) const;

    int GetMaxAbilityLevelForUnitRank(int rank) const;
    /// A level past the end reads the last step; a unit without steps gives a blank one.
    const UnitAbilityLevelUpCostAtLevel& GetLevelUpCost(int fromLevel) const;
    int GetRankNeededForLevel(int level) const;

    /// Looks for the first step from `currentLevel` on that costs the item, and tells its rank and its index.
    bool UsesItemToLevelUp(std::string_view itemId, int currentLevel, int& minRank, int& costLevel,
                           bool onlyElevationLevels) const;

    bool IsElevation(int level) const;
    int GetNumElevationsToLevel(int level) const;
    int GetNumElevations() const;
    // These two are for a level whose step is an elevation; any other logs an error and gives 0.
    int GetNextLevelForElevationLevel(int level) const;
    int GetLastLevelUnlockedByElevation(int level) const;
    /// How far an ability at this level can go before it needs another elevation.
    int GetHighestLevelUnlockedByElevationsAt(int level) const;
};

}  // namespace grix
