/*
 * Looks up entries in a recipe's two item lists, by exact item or by item type. The methods choose
 * the list, and two file-local helpers search it from the front. A returned pointer points into
 * the recipe's own vector, so changing that vector can invalidate it.
 */
#include "content/store/Recipe.h"

#include <algorithm>

#include "content/items/ItemConfig.h"

namespace grix {
namespace {

const ItemAmountConfig* FindItem(const std::vector<ItemAmountConfig>& amounts, const ItemConfig* item) {
    // Compares addresses, so two separate configs with equal contents are different items.
    const auto found = std::ranges::find(amounts, item, &ItemAmountConfig::item);
    return found != amounts.end() ? &*found : nullptr;
}

const ItemAmountConfig* FindItemType(const std::vector<ItemAmountConfig>& amounts, ItemType itemType) {
    const auto found = std::ranges::find_if(amounts, [&](const ItemAmountConfig& entry) {
        // The null test must come first, as an entry may have no item to read a type from.
        return entry.item != nullptr && entry.item->itemType == itemType;
    });
    return found != amounts.end() ? &*found : nullptr;
}

}  // namespace

int Recipe::GetComponentAmount(const ItemConfig* item) const {
    const ItemAmountConfig* component = GetComponentItemAmount(item);
    // A component listed with amount 0 looks the same as an absent one here;
    // GetComponentItemAmount tells them apart.
    return component != nullptr ? component->amount : 0;
}

const ItemAmountConfig* Recipe::GetComponentItemAmount(const ItemConfig* item) const {
    return FindItem(components, item);
}

const ItemAmountConfig* Recipe::GetItemTypeFromComponents(ItemType itemType) const {
    return FindItemType(components, itemType);
}

const ItemAmountConfig* Recipe::GetFirstItemTypeFromResult(ItemType itemType) const {
    return FindItemType(result, itemType);
}

const ItemAmountConfig* Recipe::GetResultItemAmount(const ItemConfig* item) const {
    return FindItem(result, item);
}

}  // namespace grix
