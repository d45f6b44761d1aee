#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/Rarity.h"

namespace grix {

struct ItemConfig;
struct LootNode;
struct LootRoll;

/// The least and the most that a loot node can give of gems, gold, diamonds and ability dust, from the content alone.
/// The treasure-cave screens show what a pot holds with it. Nothing is rolled.
namespace LootDistributionCalculator {

/// Counts of one bound. `sum` is all gems, and the count of gems of the rarities without their own.
struct LootAmount {
    int numCommon = 0;
    int numRare = 0;
    int numEpic = 0;
    int numLegendary = 0;
    int sum = 0;
    int numGold = 0;
    int numDiamonds = 0;
    int numDust = 0;

    void Add(const LootAmount& other);
    void Multiply(int factor);
    /// To the rarity's own count, or to `sum` for a rarity without one.
    void SetGemValue(Rarity rarity, int value);
    /// Gems of the rarity, which also count towards `sum`.
    void AddGem(Rarity rarity, int amount);
    int GetGemValue(Rarity rarity) const;

    bool operator==(const LootAmount&) const = default;
};

struct LootDistribution {
    LootAmount min;
    LootAmount max;

    void Add(const LootDistribution& other);
    void Multiply(int minFactor, int maxFactor);
    /// Records what one roll's result gives of the item.
    void AddItem(const ItemConfig& item, int minAmount, int maxAmount);

    /// Adds a gem value to one bound.
    void Set(int value, Rarity rarity, bool isMin);
    int GetValue(Rarity rarity, bool isMin) const;
    LootAmount& Get(bool isMin) { return isMin ? min : max; }
    const LootAmount& Get(bool isMin) const { return isMin ? min : max; }

    int GetGold(bool isMin) const { return Get(isMin).numGold; }
    int GetDiamonds(bool isMin) const { return Get(isMin).numDiamonds; }
    int GetDust(bool isMin) const { return Get(isMin).numDust; }
    void SetGold(bool isMin, int value) { Get(isMin).numGold = value; }
    void SetDiamonds(bool isMin, int value) { Get(isMin).numDiamonds = value; }
    void SetDust(bool isMin, int value) { Get(isMin).numDust = value; }

    // For developers: "Rare: 1 - 2" and so on.
    std::string GetCommonString() const;
    std::string GetRareString() const;
    std::string GetEpicString() const;
    std::string GetLegendaryString() const;
    std::string GetSumString() const;
    std::string GetGoldString() const;
    std::string GetDiamondsString() const;
    std::string GetDebugString() const;

    bool operator==(const LootDistribution&) const = default;
};

/// Reads one count of the distribution of the roll at that index.
using GetMinMaxValue = std::function<int(int rollIndex)>;

LootDistribution GetLootDistribution(const LootNode* lootNode, int sourceLevel);
/// Nodes below the tenth level add nothing.
LootDistribution GetLootDistribution(const LootNode* lootNode, int sourceLevel, int depth);
LootDistribution GetLootDistributionForRoll(const LootRoll& roll, int sourceLevel, int depth);

// One bound of one count over the rolls that are left after the guaranteed ones.
LootDistribution GetMinOrMaxDistributionForRarity(int numRolls, const std::vector<LootRoll>& rolls,
                                                  const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                  const std::vector<int>& numRolled, int sourceLevel, Rarity rarity,
                                                  bool min);
LootDistribution GetMinOrMaxDistributionForGold(int numRolls, const std::vector<LootRoll>& rolls,
                                                const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                const std::vector<int>& numRolled, int sourceLevel, bool min);
LootDistribution GetMinOrMaxDistributionForDiamonds(int numRolls, const std::vector<LootRoll>& rolls,
                                                    const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                    const std::vector<int>& numRolled, int sourceLevel, bool min);
LootDistribution GetMinOrMaxDistributionForDust(int numRolls, const std::vector<LootRoll>& rolls,
                                                const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                const std::vector<int>& numRolled, int sourceLevel, bool min);

/// Gives each of the rolls left to the roll with the least or the most of the value, greedily.
int GetMinOrMaxForRoll(int numRolls, const std::vector<LootRoll>& rolls, const std::vector<int>& numRolled,
                       int sourceLevel, bool min, const GetMinMaxValue& minMaxValueDelegate);
int GetNextMinMaxForRoll(const std::vector<LootRoll>& rolls, std::vector<int>& numRolled, int sourceLevel, bool min,
                         const GetMinMaxValue& minMaxValueDelegate);

}  // namespace LootDistributionCalculator
}  // namespace grix
