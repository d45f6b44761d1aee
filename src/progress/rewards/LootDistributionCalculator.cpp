/*
 * Works out lower and upper bounds for gems, gold, diamonds and dust by walking a loot node and
 * its nested nodes. Each roll of a node is first turned into its own distribution; guaranteed
 * rolls are then added to both bounds, and the rolls left over are handed out greedily, once per
 * count and bound. Because each count is worked out on its own, the result is a set of separate
 * bounds and need not describe one possible outcome. The vectors of rolls, distributions and roll
 * counts share one index.
 */
#include "progress/rewards/LootDistributionCalculator.h"

#include <fmt/format.h>

#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"

namespace grix::LootDistributionCalculator {
namespace {

/// Ten levels of nested nodes count; this also ends loops in badly made trees.
constexpr int maxDepth = 10;
/// The cap of a roll without a limit of its own.
constexpr int unlimitedRolls = 99999999;

// Poor has no count of its own, so its pass reads and writes `sum`; this is how the leftover rolls
// reach the total. Without it, `sum` would hold only the guaranteed gems.
constexpr Rarity gemRarities[] = {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Poor};

// The return type follows the constness of `amount`, so one switch serves both writing and reading
// methods. Null tells the caller to fall back to `sum`.
template <class Amount>
auto GemCounter(Amount& amount, Rarity rarity) -> decltype(&amount.sum) {
    switch (rarity) {
        case Rarity::Common:
            return &amount.numCommon;
        case Rarity::Rare:
            return &amount.numRare;
        case Rarity::Epic:
            return &amount.numEpic;
        case Rarity::Legendary:
            return &amount.numLegendary;
        default:
            return nullptr;
    }
}

bool HasOwnCounter(Rarity rarity) {
    const LootAmount probe;
    return GemCounter(probe, rarity) != nullptr;
}

// A `maxRolls` of 0 or less means no limit of its own. `numRolled` includes the guaranteed hits,
// so with `maxRolls` 3 and 2 guaranteed hits, one more is allowed.
bool CanRollAgain(const LootRoll& roll, int numRolled, int sourceLevel) {
    const int cap = roll.maxRolls > 0 ? roll.maxRolls : unlimitedRolls;
    return numRolled < cap && roll.CanDrop(sourceLevel, nullptr);
}

std::string BoundsString(std::string_view label, int min, int max) {
    return fmt::format("{}{} - {}", label, min, max);
}

using Counter = int LootAmount::*;

// Fills one count in one bound and leaves the rest at 0, so the caller can add the results of all
// passes without disturbing other counts.
LootDistribution GetMinOrMaxDistributionForCounter(int numRolls, const std::vector<LootRoll>& rolls,
                                                   const std::vector<LootDistribution>& distributions,
                                                   const std::vector<int>& numRolled, int sourceLevel, bool min,
                                                   Counter counter) {
    const int value = GetMinOrMaxForRoll(numRolls, rolls, numRolled, sourceLevel, min,
                                         [&](int index) { return distributions[index].Get(min).*counter; });
    LootDistribution result;
    result.Get(min).*counter = value;
    return result;
}

}  // namespace

void LootAmount::Add(const LootAmount& other) {
    numCommon += other.numCommon;
    numRare += other.numRare;
    numEpic += other.numEpic;
    numLegendary += other.numLegendary;
    sum += other.sum;
    numGold += other.numGold;
    numDiamonds += other.numDiamonds;
    numDust += other.numDust;
}

void LootAmount::Multiply(int factor) {
    numCommon *= factor;
    numRare *= factor;
    numEpic *= factor;
    numLegendary *= factor;
    sum *= factor;
    numGold *= factor;
    numDiamonds *= factor;
    numDust *= factor;
}

// Adds to the count rather than replacing it, and leaves `sum` alone for a rarity with its own
// count. The per-rarity passes depend on that, since `sum` gets a pass of its own.
void LootAmount::SetGemValue(Rarity rarity, int value) {
    int* counter = GemCounter(*this, rarity);
    (counter != nullptr ? *counter : sum) += value;
}

// Two Rare gems raise `numRare` and `sum` by 2 each; two Poor gems raise `sum` by 2, once.
void LootAmount::AddGem(Rarity rarity, int amount) {
    SetGemValue(rarity, amount);
    // A gem of a rarity without its own count is in `sum` already.
    if (HasOwnCounter(rarity)) {
        sum += amount;
    }
}

// For a rarity without its own count this is the total of all gems, not the number of that rarity.
int LootAmount::GetGemValue(Rarity rarity) const {
    const int* counter = GemCounter(*this, rarity);
    return counter != nullptr ? *counter : sum;
}

void LootDistribution::Add(const LootDistribution& other) {
    min.Add(other.min);
    max.Add(other.max);
}

// Each bound has its own factor: 1 - 2 gold with factors 2 and 3 becomes 2 - 6.
void LootDistribution::Multiply(int minFactor, int maxFactor) {
    min.Multiply(minFactor);
    max.Multiply(maxFactor);
}

// Gold, diamonds and dust replace the count they find, while gems add to it. Currencies with other
// ids and the remaining item types change nothing.
void LootDistribution::AddItem(const ItemConfig& item, int minAmount, int maxAmount) {
    switch (item.itemType) {
        case ItemType::Currency:
            if (item.id == "currency_gold") {
                min.numGold = minAmount;
                max.numGold = maxAmount;
            } else if (item.id == "currency_diamond") {
                min.numDiamonds = minAmount;
                max.numDiamonds = maxAmount;
            }
            break;
        case ItemType::AbilityDust:
            min.numDust = minAmount;
            max.numDust = maxAmount;
            break;
        case ItemType::CreatureStone:
            min.AddGem(item.rarity, minAmount);
            max.AddGem(item.rarity, maxAmount);
            break;
        default:
            break;
    }
}

void LootDistribution::Set(int value, Rarity rarity, bool isMin) {
    Get(isMin).SetGemValue(rarity, value);
}

int LootDistribution::GetValue(Rarity rarity, bool isMin) const {
    return Get(isMin).GetGemValue(rarity);
}

std::string LootDistribution::GetCommonString() const {
    return BoundsString("Common: ", min.numCommon, max.numCommon);
}

std::string LootDistribution::GetRareString() const {
    return BoundsString("Rare: ", min.numRare, max.numRare);
}

std::string LootDistribution::GetEpicString() const {
    return BoundsString("Epic: ", min.numEpic, max.numEpic);
}

std::string LootDistribution::GetLegendaryString() const {
    return BoundsString("Legendary: ", min.numLegendary, max.numLegendary);
}

std::string LootDistribution::GetSumString() const {
    return BoundsString("Sum: ", min.sum, max.sum);
}

std::string LootDistribution::GetGoldString() const {
    return BoundsString("Gold: ", min.numGold, max.numGold);
}

std::string LootDistribution::GetDiamondsString() const {
    return BoundsString("Diamonds: ", min.numDiamonds, max.numDiamonds);
}

std::string LootDistribution::GetDebugString() const {
    return fmt::format("{}\n{}\n{}\n{}\n{}\n{}\n{}", GetCommonString(), GetRareString(), GetEpicString(),
                       GetLegendaryString(), GetSumString(), GetGoldString(), GetDiamondsString());
}

LootDistribution GetLootDistribution(const LootNode* lootNode, int sourceLevel) {
    return GetLootDistribution(lootNode, sourceLevel, 0);
}

LootDistribution GetLootDistribution(const LootNode* lootNode, int sourceLevel, int depth) {
    LootDistribution result;
    // Depths 0 to 9 are evaluated; depth 10 returns zeros, as a null node does.
    if (lootNode == nullptr || depth + 1 > maxDepth) {
        return result;
    }

    const std::vector<LootRoll>& rolls = lootNode->rolls;
    std::vector<LootDistribution> distributions;
    distributions.reserve(rolls.size());
    // Every roll gets an entry, even one that cannot drop, because the index must match `rolls`
    // and `numRolled`. Working them out once also spares the passes below the recursion.
    for (const LootRoll& roll : rolls) {
        distributions.push_back(GetLootDistributionForRoll(roll, sourceLevel, depth + 1));
    }

    int rollsLeft = lootNode->numRollsMin;
    std::vector<int> numRolled(rolls.size(), 0);
    for (size_t i = 0; i < rolls.size() && rollsLeft > 0; ++i) {
        if (!rolls[i].CanDropGuaranteed(sourceLevel, nullptr)) {
            continue;
        }
        // Guaranteed hits go out in list order until the rolls run out: with `numRollsMin` 3 and
        // two rolls of `minRolls` 2, the first gets 2 and the second 1. `numRolled` carries these
        // hits into the limits checked later.
        for (int n = 0; n < rolls[i].minRolls && rollsLeft > 0; ++n) {
            result.Add(distributions[i]);
            ++numRolled[i];
            --rollsLeft;
        }
    }

    // The most side also spends only the least number of rolls.
    for (const bool isMin : {true, false}) {
        // Each pass starts again from the same `rollsLeft`. With one roll left and a choice
        // between a Common and a Rare gem, the upper bound gets one Common and one Rare, but a
        // `sum` of 1.
        for (const Rarity rarity : gemRarities) {
            result.Add(GetMinOrMaxDistributionForRarity(rollsLeft, rolls, distributions, numRolled, sourceLevel, rarity,
                                                        isMin));
        }
        result.Add(GetMinOrMaxDistributionForDiamonds(rollsLeft, rolls, distributions, numRolled, sourceLevel, isMin));
        result.Add(GetMinOrMaxDistributionForGold(rollsLeft, rolls, distributions, numRolled, sourceLevel, isMin));
        result.Add(GetMinOrMaxDistributionForDust(rollsLeft, rolls, distributions, numRolled, sourceLevel, isMin));
    }
    return result;
}

LootDistribution GetLootDistributionForRoll(const LootRoll& roll, int sourceLevel, int depth) {
    LootDistribution result;
    const ResultNode& node = roll.result;
    if (node.lootNode != nullptr) {
        result = GetLootDistribution(node.lootNode, sourceLevel, depth);
        // Scaling has to come before AddItem, whose amounts are already the result's own min and
        // max.
        result.Multiply(node.min, node.max);
    }
    if (node.item != nullptr) {
        result.AddItem(*node.item, node.min, node.max);
    }
    return result;
}

LootDistribution GetMinOrMaxDistributionForRarity(int numRolls, const std::vector<LootRoll>& rolls,
                                                  const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                  const std::vector<int>& numRolled, int sourceLevel, Rarity rarity,
                                                  bool min) {
    const int value = GetMinOrMaxForRoll(numRolls, rolls, numRolled, sourceLevel, min, [&](int index) {
        return lootRarityDistributionForRolls[index].GetValue(rarity, min);
    });
    LootDistribution result;
    result.Set(value, rarity, min);
    return result;
}

LootDistribution GetMinOrMaxDistributionForGold(int numRolls, const std::vector<LootRoll>& rolls,
                                                const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                const std::vector<int>& numRolled, int sourceLevel, bool min) {
    return GetMinOrMaxDistributionForCounter(numRolls, rolls, lootRarityDistributionForRolls, numRolled, sourceLevel,
                                             min, &LootAmount::numGold);
}

LootDistribution GetMinOrMaxDistributionForDiamonds(int numRolls, const std::vector<LootRoll>& rolls,
                                                    const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                    const std::vector<int>& numRolled, int sourceLevel, bool min) {
    return GetMinOrMaxDistributionForCounter(numRolls, rolls, lootRarityDistributionForRolls, numRolled, sourceLevel,
                                             min, &LootAmount::numDiamonds);
}

LootDistribution GetMinOrMaxDistributionForDust(int numRolls, const std::vector<LootRoll>& rolls,
                                                const std::vector<LootDistribution>& lootRarityDistributionForRolls,
                                                const std::vector<int>& numRolled, int sourceLevel, bool min) {
    return GetMinOrMaxDistributionForCounter(numRolls, rolls, lootRarityDistributionForRolls, numRolled, sourceLevel,
                                             min, &LootAmount::numDust);
}

// Example with two rolls left: roll A is worth 0 and has `maxRolls` 1, roll B is worth 3 without a
// limit. The least is 0 + 3 = 3, as A is used up after one pick; the most is 3 + 3 = 6.
int GetMinOrMaxForRoll(int numRolls, const std::vector<LootRoll>& rolls, const std::vector<int>& numRolled,
                       int sourceLevel, bool min, const GetMinMaxValue& minMaxValueDelegate) {
    if (rolls.empty() || numRolls <= 0) {
        return 0;
    }
    // Each count starts from what the guaranteed rolls left.
    std::vector<int> rolled = numRolled;
    int total = 0;
    for (int i = 0; i < numRolls; ++i) {
        total += GetNextMinMaxForRoll(rolls, rolled, sourceLevel, min, minMaxValueDelegate);
    }
    return total;
}

// Picks one roll and records it in `numRolled`, so the next call checks the limits with this pick
// counted. When no roll may drop again, it returns 0 and changes nothing.
int GetNextMinMaxForRoll(const std::vector<LootRoll>& rolls, std::vector<int>& numRolled, int sourceLevel, bool min,
                         const GetMinMaxValue& minMaxValueDelegate) {
    int chosen = -1;
    int chosenValue = 0;
    for (int i = 0; i < static_cast<int>(rolls.size()); ++i) {
        if (!CanRollAgain(rolls[i], numRolled[i], sourceLevel)) {
            continue;
        }
        const int value = minMaxValueDelegate(i);
        // `chosen < 0` admits the first eligible roll whatever its value; comparing it with the
        // initial 0 instead would keep positive values from ever being the least. Ties keep the
        // earlier roll.
        if (chosen < 0 || (min ? value < chosenValue : value > chosenValue)) {
            chosen = i;
            chosenValue = value;
        }
    }
    if (chosen < 0) {
        return 0;
    }
    ++numRolled[chosen];
    return chosenValue;
}

}  // namespace grix::LootDistributionCalculator
