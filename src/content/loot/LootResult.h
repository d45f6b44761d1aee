#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemType.h"

namespace grix {

class GameConfig;

/// Loot that was rolled: at most one entry per item. Adding no item, or an amount below 1, adds nothing.
struct LootResult {
    std::vector<ItemAmountConfig> items;

    void Add(const ItemAmountConfig& itemAmount);
    void Add(const ItemConfig* item, int amount);
    void Add(const ItemConfig* item, int amount, const std::optional<RewardItemProperties>& rewardItemProperties);
    void Add(const LootResult& other);
    void Add(const std::vector<ItemAmountConfig>& itemAmounts);

    /// Scales every amount; a factor below 1 leaves nothing.
    void Multiply(int factor);

    int CountItem(const std::vector<const ItemConfig*>& countedItems) const;
    int CountItem(const std::vector<std::string>& itemIds) const;
    int CountItem(const ItemConfig* item) const;
    int CountItem(const std::string& itemId) const;
    int CountType(ItemType itemType) const;

    double GetValue() const;

    /// "gold:10, gem:2, "
    std::string ToString() const;
    static std::string GetLootString(const std::vector<ItemAmountConfig>& itemAmounts);
};

/// What the server says it rolled from a node, as a tree. `amount` is the item's amount or the node's multiplier.
struct LootNodeResult {
    std::string lootNodeId;
    std::vector<LootNodeResult> results;
    const ItemConfig* item = nullptr;
    int amount = 0;

    /// The items of the whole tree, merged.
    std::vector<ItemAmountConfig> GatherItems() const;

    /// Whether the content's nodes could have given this. Logs every part that they could not.
    bool Validate(const GameConfig& gameConfig, int amountFactor = 1) const;
};

}  // namespace grix
