/*
 * Holds an item with its amount and optional reward properties, and merges such entries into
 * lists. The Add overloads for entries, loot and rewards all end in the first one, which keeps one
 * entry per item. IterateWithVariants goes the other way and splits an entry into its variants for
 * a callback.
 */
#include "content/items/ItemAmountConfig.h"

#include <algorithm>

#include "content/items/ItemConfig.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

ItemAmountConfig::ItemAmountConfig(const ItemConfig* itemConfig, int itemAmount,
                                   const std::optional<RewardItemProperties>& properties)
    : item(itemConfig), amount(itemAmount), rewardItemProperties(properties) {
    // A null item is logged but the entry is still built, so code that reads `item` has to allow
    // for null, as GetValue does.
    if (item == nullptr) {
        GrixLogger::LogError("Item is null");
    }
}

double ItemAmountConfig::GetValue() const {
    return item == nullptr ? 0 : item->value * amount;
}

int ItemAmountConfig::GetRewardVariantIndex() const {
    return rewardItemProperties ? rewardItemProperties->variantsConfig.GetVariantIndex() : 0;
}

bool ItemAmountConfig::IsBoostedReward() const {
    return rewardItemProperties && rewardItemProperties->boosted;
}

uint64_t ItemAmountConfig::GetVariants() const {
    return rewardItemProperties ? rewardItemProperties->variantsConfig.variants : 0;
}

bool ItemAmountConfig::IsOnlyVariantsForItem() const {
    return rewardItemProperties && rewardItemProperties->variantsConfig.onlyVariantsForItem;
}

void ItemAmountUtil::Add(std::vector<ItemAmountConfig>& items, const ItemConfig* item, int amount,
                         const std::optional<RewardItemProperties>& rewardItemProperties) {
    if (item == nullptr || amount <= 0) {
        return;
    }

    // Items are compared by pointer, so two configs with equal contents count as different items.
    // New items go to the end, and the order of first appearance is kept.
    const auto entry = std::ranges::find(items, item, &ItemAmountConfig::item);
    if (entry == items.end()) {
        items.emplace_back(item, amount, rewardItemProperties);
        return;
    }

    entry->amount += amount;
    // Properties are merged only if the entry already has some; otherwise it takes over the new
    // ones, which may be empty too. The amounts are added in either case.
    if (entry->rewardItemProperties) {
        entry->rewardItemProperties->Merge(rewardItemProperties);
    } else {
        entry->rewardItemProperties = rewardItemProperties;
    }
}

void ItemAmountUtil::Add(std::vector<ItemAmountConfig>& items, const ItemAmountConfig& itemAmount) {
    Add(items, itemAmount.item, itemAmount.amount, itemAmount.rewardItemProperties);
}

void ItemAmountUtil::Add(std::vector<ItemAmountConfig>& items, const LootResult& lootResult) {
    AddItems(items, lootResult.items);
}

void ItemAmountUtil::Add(std::vector<ItemAmountConfig>& items, const Reward* reward) {
    if (reward == nullptr) {
        return;
    }
    // What drops only by chance has a minimum of 0, and so is ignored.
    for (const auto& [id, lootItem] : reward->GetItems()) {
        Add(items, lootItem.item, lootItem.GetMin(), RewardItemProperties::Create(false, lootItem.variantsConfig));
    }
}

void ItemAmountUtil::AddItems(std::vector<ItemAmountConfig>& items,
                              const std::vector<ItemAmountConfig>& additionalItems) {
    for (const ItemAmountConfig& itemAmount : additionalItems) {
        Add(items, itemAmount);
    }
}

std::vector<const ItemConfig*> ItemAmountUtil::GetItems(const std::vector<ItemAmountConfig>& itemAmounts) {
    return Map(itemAmounts, &ItemAmountConfig::item);
}

// Calls `onItem` once for a plain entry and once per variant index for the others. `index` is the
// position of the entry in the list, not a count of calls: if the second entry has variant indices
// 0 and 2, both calls receive index 1.
void ItemAmountUtil::IterateWithVariants(const std::vector<ItemAmountConfig>& itemAmountConfigs,
                                         const std::function<void(const ItemAmountConfig&, int index)>& onItem) {
    int index = 0;
    for (const ItemAmountConfig& entry : itemAmountConfigs) {
        const auto& properties = entry.rewardItemProperties;
        const bool plain = !properties || (!properties->variantsConfig.IsItemWithVariants() &&
                                           !properties->variantsConfig.IsOnlyVariantsForItem());
        if (plain) {
            // The callback gets a changed copy, so the caller's list stays as it was.
            ItemAmountConfig item = entry;
            if (properties) {
                item.rewardItemProperties = properties->ToItemVariant(0, true);
            }
            onItem(item, index);
        } else {
            for (const int variantIndex : properties->variantsConfig.GetVariantIndices()) {
                // Index 0 stands for the item itself, unless the entry consists of variants only.
                const bool isItem = variantIndex == 0 && !properties->variantsConfig.IsOnlyVariantsForItem();
                ItemAmountConfig variant = entry;
                variant.rewardItemProperties = properties->ToItemVariant(variantIndex, isItem);
                onItem(variant, index);
            }
        }
        ++index;
    }
}

}  // namespace grix
