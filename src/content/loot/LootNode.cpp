// What looks at one node or roll alone. The queries that follow nested nodes are in LootNodeQueries.cpp.

#include "content/loot/LootNode.h"

#include <algorithm>
#include <limits>

#include "content/items/ItemAmountPools.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// An item that is not available never drops, even with a null context; a context can only narrow
// this further.
bool IsDroppable(const ItemConfig& item, const LootCalculatorContext* context) {
    return item.available && (context == nullptr || context->CanDrop(&item));
}

// Asked for random choices only: CanDropGuaranteed skips it, so item weights do not hold back a
// guaranteed roll.
bool HasItemWeight(const ItemConfig& item, const LootCalculatorContext* context) {
    return context == nullptr || ItemWeights::CanDropFrom(item.id, &context->itemWeights);
}

}  // namespace

double ResultNode::GetAverageAmount() const {
    // Multiplying by 0.5 keeps the half: a range of 1 to 4 gives 3 * 0.5 + 1 = 2.5.
    return (max - min) * 0.5 + min;
}

void ResultNode::CapMaxOwned() {
    if (item != nullptr && item->maxOwned >= 1) {
        // Both ends are lowered, or min could end up above max: with a cap of 3, a range of 4 to 6
        // becomes 3 to 3, and 2 to 6 becomes 2 to 3.
        min = std::min(min, item->maxOwned);
        max = std::min(max, item->maxOwned);
    }
}

bool LootRoll::CanDropFromLevel(int sourceLevel) const {
    // Both bounds are inclusive: 5 to 10 admits level 10, while 5 to 0 admits every level from 5
    // up.
    return sourceLevel >= levelRangeMin && (levelRangeMax == 0 || sourceLevel <= levelRangeMax);
}

bool LootRoll::CanDropGuaranteed(const LootCalculatorContext* context) const {
    // A roll that names no item passes whatever its minRolls is, since there is no item to bar.
    // GetNumMinRolls then adds its minRolls, which may be 0.
    return result.item == nullptr || (minRolls >= 1 && IsDroppable(*result.item, context));
}

bool LootRoll::CanDropRandom(const LootCalculatorContext* context) const {
    return result.item == nullptr || (IsDroppable(*result.item, context) && HasItemWeight(*result.item, context));
}

bool LootRoll::CanDropGuaranteedOrRandom(const LootCalculatorContext* context) const {
    return CanDropGuaranteed(context) || CanDropRandom(context);
}

bool LootRoll::CanDropGuaranteed(int sourceLevel, const LootCalculatorContext* context) const {
    return CanDropFromLevel(sourceLevel) && CanDropGuaranteed(context);
}

bool LootRoll::CanDropRandom(int sourceLevel, const LootCalculatorContext* context) const {
    return CanDropFromLevel(sourceLevel) && CanDropRandom(context);
}

bool LootRoll::CanDrop(int sourceLevel, const LootCalculatorContext* context) const {
    return CanDropFromLevel(sourceLevel) && CanDropGuaranteedOrRandom(context);
}

int LootRoll::GetWeight(const LootCalculatorContext* context, bool baseWeight) const {
    // GetItemWeight returns int64_t, so the product is formed in 64 bits: 100000 * 100000 stays
    // 10000000000 and is clamped below to 2147483647 instead of overflowing an int.
    const int64_t product = GetRollWeight(context, baseWeight) * GetItemWeight(context);
    if (product > std::numeric_limits<int>::max()) {
        ZTLogger::LogError("Weight is larger than int max");
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(product);
}

int LootRoll::GetRollWeight(const LootCalculatorContext* context, bool baseWeight) const {
    if (weights.empty()) {
        return weight;
    }
    if (baseWeight) {
        return weights.front();
    }
    // With a null context or no stored state, weightsStartIndex stands in for the misses. With
    // weights 10, 20 and 50, one miss gives 20.
    const LootRollState* state = context != nullptr ? context->GetLootRollState(rollId) : nullptr;
    return GetCapped(weights, state != nullptr ? state->numMisses : weightsStartIndex);
}

int64_t LootRoll::GetItemWeight(const LootCalculatorContext* context) const {
    if (context == nullptr || result.item == nullptr) {
        return ItemWeights::defaultItemWeight;
    }
    // An item that the context bars weighs 0, which makes the whole product in GetWeight 0.
    return context->CanDrop(result.item) ? ItemWeights::GetItemWeight(result.item->id, &context->itemWeights) : 0;
}

void LootRoll::Validate(std::string_view logHint) const {
    if (weight < 1 && minRolls < 1) {
        ZTLogger::LogError("LootNode {} has roll that can't be hit (weight <= 0 && minRolls <= 0)", logHint);
    }
}

int LootNode::GetNumGuaranteedRolls(int sourceLevel, const LootCalculatorContext* context) const {
    // The smaller number wins: with numRollsMin 3, rolls whose minRolls add up to 5 give 3, and
    // rolls that add up to 2 give 2.
    return numRollsMin == 0 ? 0 : std::min(numRollsMin, GetNumMinRolls(sourceLevel, context));
}

int LootNode::GetNumMinRolls(int sourceLevel, const LootCalculatorContext* context) const {
    int sum = 0;
    for (const LootRoll& roll : rolls) {
        if (roll.CanDropGuaranteed(sourceLevel, context)) {
            sum += roll.minRolls;
        }
    }
    return sum;
}

int LootNode::GetGuaranteedMinRolls() const {
    int sum = 0;
    for (const LootRoll& roll : rolls) {
        // Unlike GetNumMinRolls, this asks neither level nor context, and a negative minRolls
        // counts as 0.
        sum += std::max(roll.minRolls, 0);
    }
    return sum;
}

int LootNode::GetMaxRolls() const {
    int sum = 0;
    for (const LootRoll& roll : rolls) {
        if (roll.maxRolls <= 0) {
            // One unlimited roll settles the answer: limits of 2 and 3 give 5, but 2 and 0 give
            // -1. A node without rolls gives 0.
            return -1;
        }
        sum += roll.maxRolls;
    }
    return sum;
}

void LootNode::Validate() const {
    if (draft && numRollsMin != numRollsMax) {
        ZTLogger::LogError("We don't support numRollsMin != numRollsMax for draft nodes: {}", id);
    }
    for (const LootRoll& roll : rolls) {
        roll.Validate(id);
    }
}

}  // namespace grix
