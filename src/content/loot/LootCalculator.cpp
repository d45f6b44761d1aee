/*
 * Turns loot nodes into concrete items by drawing from one seeded generator. For a node it draws
 * the number of rolls, spends them on the guaranteed rolls first and fills the rest by weighted
 * choice. A roll that points to another node recurses with a multiplied amount factor, while an
 * item is held to the context's caps and then to the group pools before it joins the result. Both
 * limits outlive a single call, so earlier drops shrink later ones. Reordering, adding or skipping
 * a draw shifts everything that follows it.
 */
#include "content/loot/LootCalculator.h"

#include <algorithm>
#include <limits>

#include "content/items/ItemConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// The limit for a roll whose `maxRolls` is 0 or less.
constexpr int kUnlimitedRolls = 99'999'999;
constexpr int kIntMax = std::numeric_limits<int>::max();

}  // namespace

LootCalculator::LootCalculator(int randomSeed, std::optional<LootCalculatorContext> context)
    : lootNodeRandom(randomSeed), context(std::move(context)) {}

LootCalculator::LootCalculator(int randomSeed, std::optional<LootCalculatorContext> context,
                               const std::vector<MaxLootGroupConfigDto>& maxLootGroups)
    : lootNodeRandom(randomSeed), maxItemAmounts(maxLootGroups), context(std::move(context)) {}

LootResult LootCalculator::GenerateLoot(const std::vector<const LootNode*>& lootNodes, int sourceLevel) {
    LootResult loot;
    for (const LootNode* node : lootNodes) {
        FillLootRecursive(node, sourceLevel, loot, 0, 1);
    }
    return loot;
}

LootResult LootCalculator::GenerateLoot(const LootNode* lootNode, int sourceLevel,
                                        std::optional<LootNodeResult>& rolled) {
    LootResult loot;
    // Clears what the caller passed in, so a null or draft node cannot leave an older tree behind.
    rolled.reset();
    if (lootNode == nullptr || lootNode->draft) {
        return loot;
    }
    rolled.emplace(LootNodeResult{.lootNodeId = lootNode->id, .amount = 1});
    FillLootRecursive(lootNode, sourceLevel, loot, 0, 1, &*rolled);
    return loot;
}

void LootCalculator::Reseed(int randomSeed) {
    lootNodeRandom.Initialize(randomSeed);
}

void LootCalculator::FillLootRecursive(const LootNode* node, int sourceLevel, LootResult& loot, int depth,
                                       int amountFactor, LootNodeResult* rolled) {
    // The entry points pass 0, so the top node is level 1, level 10 is still filled and level 11
    // is dropped.
    if (++depth > maxDepth) {
        ZTLogger::LogError("Over {0} deep in loot hierarchy! Aborting! (Is there a circular reference here somewhere?)",
                           maxDepth);
        return;
    }
    if (node == nullptr || node->draft) {
        return;
    }

    // Drawn once for the whole node; guaranteed and random rolls share this budget.
    int rollsLeft = DrawInclusive(node->numRollsMin, node->numRollsMax);
    std::vector<int> numRolled(node->rolls.size());

    // The guaranteed rolls come first and are not held to their `maxRolls`.
    for (size_t i = 0; i < node->rolls.size(); ++i) {
        const LootRoll& roll = node->rolls[i];
        if (!roll.CanDropGuaranteed(sourceLevel, GetContext())) {
            continue;
        }
        // With 3 rolls drawn and two guaranteed rolls of `minRolls` 2, the first runs twice, the
        // second once, and no random roll is left.
        while (rollsLeft > 0 && numRolled[i] < roll.minRolls) {
            ExecuteRoll(roll, sourceLevel, loot, depth, amountFactor, rolled);
            ++numRolled[i];
            --rollsLeft;
        }
    }

    for (; rollsLeft > 0; --rollsLeft) {
        const LootRoll* roll = ChooseRandomRoll(*node, sourceLevel, numRolled);
        if (roll == nullptr) {
            // Nothing was drawn and nothing changed, so the remaining choices would find nothing either.
            break;
        }
        ExecuteRoll(*roll, sourceLevel, loot, depth, amountFactor, rolled);
    }
}

// Weights of 10, 0 and 30 total 40: a draw of 0 to 9 takes the first roll and 10 to 39 the third.
// Both passes must see the same weights, so nothing may change the context or `numRolled` between
// them.
const LootRoll* LootCalculator::ChooseRandomRoll(const LootNode& node, int sourceLevel, std::vector<int>& numRolled) {
    const auto getWeight = [&](size_t index) {
        const LootRoll& roll = node.rolls[index];
        const int limit = roll.maxRolls > 0 ? roll.maxRolls : kUnlimitedRolls;
        // Guaranteed runs are counted in `numRolled` too, so they use up the limit for random
        // choices.
        const bool isCandidate = numRolled[index] < limit && roll.CanDropRandom(sourceLevel, GetContext());
        return isCandidate ? roll.GetWeight(GetContext(), false) : 0;
    };

    // Summed in 64 bits, since several large int weights could overflow an int.
    int64_t total = 0;
    for (size_t i = 0; i < node.rolls.size(); ++i) {
        total += getWeight(i);
    }
    // Returns before the generator is touched, so a node with no candidate costs no draw.
    if (total <= 0) {
        return nullptr;
    }

    const int drawn = lootNodeRandom.Next(0, static_cast<int>(std::min<int64_t>(total, kIntMax)));
    int64_t runningSum = 0;
    for (size_t i = 0; i < node.rolls.size(); ++i) {
        runningSum += getWeight(i);
        if (drawn < runningSum) {
            ++numRolled[i];
            return &node.rolls[i];
        }
    }
    return nullptr;
}

void LootCalculator::ExecuteRoll(const LootRoll& roll, int sourceLevel, LootResult& loot, int depth, int amountFactor,
                                 LootNodeResult* rolled) {
    const ResultNode& result = roll.result;
    if (result.lootNode != nullptr) {
        const int multiplier = DrawInclusive(result.min, result.max);
        LootNodeResult* nested = nullptr;
        if (rolled != nullptr && multiplier >= 1) {
            // The pointer stays good during the recursion, because nested rolls are added to the
            // child's own list and not to the one that holds the child.
            nested =
                &rolled->results.emplace_back(LootNodeResult{.lootNodeId = result.lootNode->id, .amount = multiplier});
        }
        // The nested node is rolled once and its amounts are multiplied, not rolled `multiplier`
        // times. A multiplier of 0 still goes in and uses up the nested draws, though it yields no
        // items.
        FillLootRecursive(result.lootNode, sourceLevel, loot, depth, amountFactor * multiplier, nested);
    }
    if (result.item == nullptr) {
        return;
    }

    const std::string& itemId = result.item->id;
    // Drawn before the caps apply. A factor of 3 and a draw of 2 ask for 6; a cap of 4 left cuts
    // that to 4, and the pool may cut it further.
    int amount = amountFactor * DrawInclusive(result.min, result.max);
    if (context) {
        amount = context->maxDroppableItemAmounts.CapCanDropAmount(itemId, amount);
    }
    amount = maxItemAmounts.TryConsume(itemId, amount);
    loot.Add(result.item, amount);
    if (rolled != nullptr && amount > 0) {
        rolled->results.push_back(LootNodeResult{.item = result.item, .amount = amount});
    }
    if (context) {
        // Takes off only what was left after both limits, and later rolls of this calculator see
        // the lower cap.
        context->Drop(itemId, amount);
    }
}

// Draws even when the range holds a single value: the server does.
int LootCalculator::DrawInclusive(int min, int max) {
    // A `max` below `min` counts as `min`. The upper end of `Next` is exclusive, so 2 to 5 becomes
    // `Next(2, 6)`, and stopping one short of the largest int keeps the + 1 from overflowing.
    const int highest = std::min(std::max(min, max), kIntMax - 1);
    return lootNodeRandom.Next(min, highest + 1);
}

double LootNodeValueCalculator::SimulateValue(const LootNode* lootNode, int numSimulations,
                                              const LootCalculatorContext* context) {
    // Also keeps the division below from dividing by zero.
    if (numSimulations < 1) {
        return 0;
    }

    LootCalculator calculator(0, context != nullptr ? std::optional(*context) : std::nullopt);
    const std::vector<const LootNode*> lootNodes = {lootNode};
    double total = 0;
    for (int seed = 0; seed < numSimulations; ++seed) {
        calculator.Reseed(seed);
        total += calculator.GenerateLoot(lootNodes, 0).GetValue();
    }
    return total / numSimulations;
}

}  // namespace grix
