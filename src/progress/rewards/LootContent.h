#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "content/loot/Loot.h"

namespace grix {

class GameConfig;
struct ItemConfig;

/// An item that may come, in an amount range.
struct ItemMinMax {
    const ItemConfig* item = nullptr;
    int min = 0;
    int max = 0;

    bool IsSame(const ItemMinMax& other) const { return item == other.item && min == other.min && max == other.max; }
};

/// What a reward or a loot node can give: every item that may come, and the amounts that are certain. The store,
/// offer and loot-node screens list it; RewardContentCalculator and LootNodeContentCalculator fill it.
struct LootContent {
    std::vector<ItemMinMax> possibleItems;
    /// By item id; every entry has probability 1, and its range is the certain amount.
    OrderedMap<std::string, LootItem> guaranteedItems;

    void AddPossibleItem(const ItemConfig* item, int min, int max);
    void AddPossibleItems(const std::vector<ItemMinMax>& items, int num);
    /// A `cap` below 0 is none, 0 lets nothing more come, and above 0 is the most that may still come.
    void AddGuaranteed(const ItemConfig* item, int min, int max, int cap);
    /// Appends the certain amounts.
    void GetGuaranteed(std::vector<ItemMinMax>& list) const;

    void SortPossibleItems(const GameConfig& gameConfig);
    /// Drops neighbours that are the same, so sort first.
    void MergeDuplicatesOnSortedContent();
    /// The certain amounts and then the other possible ones, sorted for display.
    void GetSortedItems(std::vector<ItemMinMax>& output, const GameConfig& gameConfig) const;

    // The display rank: higher comes first.
    static int GetItemTypeSort(ItemType itemType);
    static int GetRaritySort(Rarity rarity);
    static int GetItemSort(const GameConfig& gameConfig, const ItemConfig* item);
    static void SortItemList(std::vector<ItemMinMax>& items, const GameConfig& gameConfig);
    static bool IsItemMinMaxInList(const std::vector<ItemMinMax>& items, const ItemMinMax& itemMinMax);
};

}  // namespace grix
