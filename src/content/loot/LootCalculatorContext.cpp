/*
 * Decides what one player may still receive during a loot calculation. `LootCalculatorContext`
 * combines an item's own availability, its remaining cap and the list of permitted creature
 * stones. `Drop` lowers the same counts that the cap checks read, so each drop affects the checks
 * after it.
 */
#include "content/loot/LootCalculatorContext.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/items/ItemConfig.h"

namespace grix {

void LootRollState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numMisses);
}

bool MaxDroppableItemAmounts::CanDrop(const ItemConfig* item) const {
    // A `maxOwned` of 0 settles the answer without looking at the listed amounts.
    return item == nullptr || item->maxOwned == 0 || CanDrop(item->id);
}

bool MaxDroppableItemAmounts::CanDrop(const std::string& itemId) const {
    const std::optional<int> cap = GetCurrentCap(itemId);
    return !cap || *cap > 0;
}

int MaxDroppableItemAmounts::CapCanDropAmount(const std::string& itemId, int amount) const {
    // An unlisted item falls back to the amount itself and passes unchanged; with 2 left, a
    // request for 5 gives 2.
    return std::min(amount, GetCurrentCap(itemId).value_or(amount));
}

std::optional<int> MaxDroppableItemAmounts::GetCurrentCap(const std::string& itemId) const {
    const int* cap = canDropAmount.Find(itemId);
    return cap != nullptr ? std::optional(*cap) : std::nullopt;
}

void MaxDroppableItemAmounts::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canDropAmount);
}

const LootRollState* LootCalculatorContext::GetLootRollState(const std::string& rollId) const {
    // A roll without an id has no pity counter to look up.
    return rollId.empty() ? nullptr : lootRollStates.Find(rollId);
}

bool LootCalculatorContext::CanDrop(const ItemConfig* item) const {
    if (item == nullptr) {
        return true;
    }
    if (!item->available || !maxDroppableItemAmounts.CanDrop(item)) {
        return false;
    }
    // The list restricts creature stones alone. When present but empty it blocks them all, unlike
    // an absent one.
    if (item->itemType == ItemType::CreatureStone && availableUnitItemIds) {
        return availableUnitItemIds->contains(item->id);
    }
    return true;
}

void LootCalculatorContext::Drop(const std::string& itemId, int droppedAmount) {
    // Looks the item up without inserting it: a new entry would turn an unlimited item into a
    // capped one.
    if (int* amountLeft = maxDroppableItemAmounts.canDropAmount.Find(itemId)) {
        *amountLeft -= droppedAmount;
    }
}

void LootCalculatorContext::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemWeights, availableUnitItemIds, lootRollStates, maxDroppableItemAmounts);
}

}  // namespace grix
