/*
 * Decides which rarity effect a stack shows when a chest is opened, lowering legendary and
 * mythical stacks that are too small.
 */
#include "content/items/ChestOpeningVisualConfig.h"

#include "content/items/ItemConfig.h"

namespace grix {

Rarity ChestOpeningVisualConfig::GetRarityEffectForItem(const ItemConfig& item, int amount) const {
    const auto isLargeEnough = [&](const OrderedMap<ItemType, int>& minimums) {
        const int minimum = minimums.GetOr(item.itemType, 0);
        // kNever needs its own test, since every positive amount is above -1. A type without an
        // entry has minimum 0.
        return minimum != kNever && amount >= minimum;
    };

    if (item.rarity == Rarity::Legendary && !isLargeEnough(minRequireStackSizeForLegendary)) {
        return legendaryFallbackRarity;
    }
    if (item.rarity == Rarity::Mythical && !isLargeEnough(minRequireStackSizeForMythical)) {
        return mythicalFallbackRarity;
    }
    return item.rarity;
}

}  // namespace grix
