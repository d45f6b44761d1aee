#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemType.h"
#include "content/items/ItemVariantsConfig.h"

namespace grix {

class GameConfig;
struct MaxDroppableItemAmounts;

/// One item of a loot table, with its chance and amount range.
struct LootItem {
    const ItemConfig* item = nullptr;
    float probability = 0;  ///< 1: always.
    int min = 0;
    int max = 0;
    ItemVariantsConfig variantsConfig;

    bool IsRandom() const { return probability < 1; }
    bool RequiresOnline() const { return min != max || IsRandom(); }

    /// What is certain: 0 for an item that may not drop.
    int GetMin() const { return IsRandom() ? 0 : min; }
    int GetMax() const { return max; }
    double GetValue() const;
};

/// An amount of items of one type, spread over the rarities. What the four shares leave is common.
struct LootItemType {
    static constexpr int RARITY_PRECISION = 10000;

    float probability = 0;
    int min = 0;
    int max = 0;
    float rare = 0;
    float epic = 0;
    float legendary = 0;
    float mythical = 0;

    // The shares in parts of RARITY_PRECISION.
    int rarePercent() const;
    int epicPercent() const;
    int legendaryPercent() const;
    int mythicalPercent() const;
    int GetCommonAsPercent() const;

    float GetCommon() const;
    float GetRarityDistribution(Rarity rarity) const;

    int GetMinCommon() const;
    int GetMinRare() const;
    int GetMinEpic() const;
    int GetMinLegendary() const;
    int GetMinMythical() const;

    int GetMaxCommon() const;
    int GetMaxRare() const;
    int GetMaxEpic() const;
    int GetMaxLegendary() const;
    int GetMaxMythical() const;

    bool IsRandom() const { return probability < 1; }
    bool RequiresOnline() const;
    bool CanHandOut(Rarity rarity) const;

    /// `rarityValues` is the worth of one common, rare, epic, legendary and mythical item; missing ones are worth 0.
    double GetValue(std::span<const double> rarityValues) const;

    bool IsSame(const LootItemType& other) const;
    float GetChanceOfOneOfRarity(Rarity rarity) const;

    /// Whether one of the rarity is possible but not certain.
    bool IsChanceOfOnOfRarity(Rarity rarity) const;
};

/// A table of fixed or chance-based items and item types. Part of a Reward.
struct Loot {
    /// What a lookup gives for an entry that the table lacks: all zeros.
    static const LootItem empty;
    static const LootItemType emptyType;
    static const OrderedMap<std::string, LootItem> emptyItemsList;

    /// By item id.
    OrderedMap<std::string, LootItem> items;
    OrderedMap<ItemType, LootItemType> types;

    static Loot CreateEmpty() { return {}; }

    /// Every amount is certain. Amounts of the same item add up.
    static Loot CreateFromItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts);

    const LootItem& GetLootItem(const ItemConfig* item) const;
    const LootItem& GetLootItem(const std::string& itemId) const;
    const LootItemType& GetLootItemType(ItemType itemType) const;

    /// Null for a table without items.
    const LootItem* GetFirstLootItem() const;

    bool HasItem(const ItemConfig* item) const;
    bool IsEmpty() const;
    double GetValue(const GameConfig& gameConfig) const;

    /// Whether the other table has each entry of this one with the same amounts. It may have more.
    bool IsSame(const Loot& otherLoot) const;

    bool ContainsMaxOwnedItems() const;

    /// Whether the table has capped items and none of them can still drop.
    bool OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const;

    /// Calls back once for every item and for every variant of it that the table gives.
    void IterateOverItemsIncludingVariants(const std::function<void(const LootItem&, int variantIndex)>& onItem) const;
};

namespace LootExtension {

/// One line per entry.
std::string GetDebugString(const Loot& loot);

}  // namespace LootExtension

}  // namespace grix
