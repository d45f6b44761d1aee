#pragma once

#include <optional>
#include <string>

#include "base/OrderedMap.h"

namespace grix {

class Archive;
struct ItemConfig;

/// The pity counter of one loot roll for this player. Only the server changes it.
struct LootRollState {
    int numMisses = 0;

    void Describe(Archive& archive);
};

/// How many more may drop of each item with an ownership cap. Items that are not listed are unlimited.
struct MaxDroppableItemAmounts {
    OrderedMap<std::string, int> canDropAmount;

    /// True for no item and for an item without a cap.
    bool CanDrop(const ItemConfig* item) const;
    bool CanDrop(const std::string& itemId) const;
    int CapCanDropAmount(const std::string& itemId, int amount) const;

    /// Nothing for an unlimited item.
    std::optional<int> GetCurrentCap(const std::string& itemId) const;

    void Describe(Archive& archive);
};

/// What narrows the loot for one player. Built per calculation from copies, so drops never reach the player's record.
struct LootCalculatorContext {
    /// Weight factors in percent by item id; an item that is not listed has 100.
    OrderedMap<std::string, int> itemWeights;

    /// The creature stones that may drop; absent means all.
    std::optional<OrderedSet<std::string>> availableUnitItemIds;

    OrderedMap<std::string, LootRollState> lootRollStates;
    MaxDroppableItemAmounts maxDroppableItemAmounts;

    const LootRollState* GetLootRollState(const std::string& rollId) const;

    /// True for no item.
    bool CanDrop(const ItemConfig* item) const;

    /// Lowers what may still drop of a capped item.
    void Drop(const std::string& itemId, int droppedAmount);

    void Describe(Archive& archive);
};

}  // namespace grix
