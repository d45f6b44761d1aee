#pragma once

#include <optional>
#include <vector>

#include "content/items/ItemAmountPools.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/LootNode.h"
#include "content/loot/LootResult.h"
#include "core/math/IntBasedMersenneTwister.h"

namespace grix {

/// Rolls loot nodes with its own generator. The server rolls the same loot from the same seed, so the number and order
/// of the draws must never change. A battle keeps one for all its kills; caps only go down while it lives.
class LootCalculator {
public:
    static constexpr int maxDepth = 10;

    explicit LootCalculator(int randomSeed, std::optional<LootCalculatorContext> context = std::nullopt);
    LootCalculator(int randomSeed, std::optional<LootCalculatorContext> context,
                   const std::vector<MaxLootGroupConfigDto>& maxLootGroups);

    /// Fills the nodes in order, skipping null and draft ones. Repeated calls continue the random sequence.
    LootResult GenerateLoot(const std::vector<const LootNode*>& lootNodes, int sourceLevel);

    /// Fills one node as `GenerateLoot` does, with the same draws, and also tells what each roll gave: the result
    /// tree that a server reports with a reward (`LootNodeResult`), its top node amounting to 1. Nothing for a null or
    /// draft node.
    LootResult GenerateLoot(const LootNode* lootNode, int sourceLevel, std::optional<LootNodeResult>& rolled);

    /// Starts another random sequence. What has dropped stays dropped.
    void Reseed(int randomSeed);

    /// Null without a context.
    const LootCalculatorContext* GetContext() const { return context ? &*context : nullptr; }

private:
    /// `rolled`, when set, gets a child for each roll made.
    void FillLootRecursive(const LootNode* node, int sourceLevel, LootResult& loot, int depth, int amountFactor,
                           LootNodeResult* rolled = nullptr);
    const LootRoll* ChooseRandomRoll(const LootNode& node, int sourceLevel, std::vector<int>& numRolled);
    void ExecuteRoll(const LootRoll& roll, int sourceLevel, LootResult& loot, int depth, int amountFactor,
                     LootNodeResult* rolled);
    int DrawInclusive(int min, int max);

    IntBasedMersenneTwister lootNodeRandom;
    ItemAmountPools maxItemAmounts;
    std::optional<LootCalculatorContext> context;
};

namespace LootNodeValueCalculator {

/// The mean value of the node over runs seeded 0, 1, 2 and so on, at source level 0. The runs share one copy of the
/// context, so a capped item that one run drops is gone for the later ones.
double SimulateValue(const LootNode* lootNode, int numSimulations, const LootCalculatorContext* context);

}  // namespace LootNodeValueCalculator

}  // namespace grix
