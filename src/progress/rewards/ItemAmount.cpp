/*
 * Builds an item amount from its config, using the item's asset, or null when the config names no
 * item.
 */
#include "progress/rewards/ItemAmount.h"

#include "content/items/ItemConfig.h"

namespace grix {

ItemAmount::ItemAmount(const ItemAmountConfig& itemAmount)
    : item(itemAmount.item != nullptr ? itemAmount.item->GetItemAsset() : nullptr), amount(itemAmount.amount) {}

}  // namespace grix
