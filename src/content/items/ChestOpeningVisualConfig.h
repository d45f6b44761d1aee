#pragma once

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemType.h"

namespace grix {

struct ItemConfig;

/// Keeps the grandest effects of a chest opening for stacks that deserve them. Owned by the content.
struct ChestOpeningVisualConfig {
    /// As a minimum: no stack is large enough.
    static constexpr int kNever = -1;

    OrderedMap<ItemType, int> minRequireStackSizeForLegendary;
    OrderedMap<ItemType, int> minRequireStackSizeForMythical;
    Rarity mythicalFallbackRarity = Rarity::Epic;
    Rarity legendaryFallbackRarity = Rarity::Epic;

    Rarity GetRarityEffectForItem(const ItemConfig& item, int amount) const;
};

}  // namespace grix
