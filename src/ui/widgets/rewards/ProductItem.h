#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemType.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "progress/rewards/ItemAmount.h"

namespace grix {

class GameConfig;
struct StandardItems;

/// One entry of what an offer or a reward shows: a chest, a loot item, a kind of loot, a fixed amount, a range of a
/// content or a designed item, or loyalty or experience points. Exactly one of its contents is set. Its tags are
/// what content filters pick entries by.
struct ProductItem {
    GRIX_NESTED_ENUM(SpecialItemType, LoyaltyPoints, ExperiencePoints);

    std::string id;
    std::optional<ChestReward> chest;
    /// The reward that owns the chest.
    std::shared_ptr<const Reward> rewardWithChest;
    /// How many identical rewards this entry stands for.
    int amountMultiplier = 1;
    std::optional<LootItem> lootItem;
    ItemType itemType = ItemType::None;
    std::optional<LootItemType> lootItemType;
    std::optional<ItemAmountConfig> itemAmountConfig;
    std::optional<ItemMinMaxAmount> universeItemMinMaxAmount;
    std::optional<ItemMinMaxAmountConfig> itemMinMaxAmountConfig;
    SpecialItemType specialItemType = SpecialItemType::LoyaltyPoints;
    /// At least 1 for loyalty or experience points.
    int specialItemTypeAmount = 0;
    int variantIndex = 0;
    std::vector<std::string> tags;

    static ProductItem FromChest(const ChestReward& chestReward, std::shared_ptr<const Reward> reward);
    static ProductItem FromLootItem(const LootItem& item, int variant);
    static ProductItem FromItemType(ItemType type, const LootItemType& entry);
    static ProductItem FromItemAmount(const ItemAmountConfig& amount);
    static ProductItem FromItemMinMaxAmount(const ItemMinMaxAmountConfig& amount);
    static ProductItem FromUniverseItem(const ItemMinMaxAmount& amount);
    static ProductItem FromSpecialItem(SpecialItemType type, int amount);

    /// The content item of the entry: of its fixed amount, loot item or range, in that order; null for the rest.
    const ItemConfig* GetItem() const;
    /// The item's own tags, or the id alone for an entry without a content item; "Chest" for a chest.
    void UpdateTags();

    /// The entry as offer texts name it: the item's name, " x" and its amount or range; empty for a chest.
    std::string ToString(const StandardItems* standardItems, const GameConfig& gameConfig) const;

    /// Joins two equal entries into `merged`: loot items of one item, chance and variants with their ranges added,
    /// fixed amounts, ranges and points of one id with their amounts added. False, leaving `merged`, otherwise.
    static bool Merge(const ProductItem& p1, const ProductItem& p2, ProductItem& merged);
    /// Merges equal entries into the first of them, keeping the order of first appearance.
    static void Merge(std::vector<ProductItem>& items);
};

}  // namespace grix
