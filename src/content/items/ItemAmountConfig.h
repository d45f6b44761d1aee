#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "content/items/ItemVariantsConfig.h"

namespace grix {

struct ItemConfig;
struct LootResult;
struct Reward;

/// So many of an item: what costs, rewards, recipes and loot are made of. Held by value.
struct ItemAmountConfig {
    const ItemConfig* item = nullptr;
    int amount = 0;
    std::optional<RewardItemProperties> rewardItemProperties;

    ItemAmountConfig() = default;
    /// Logs an error for a null item.
    ItemAmountConfig(const ItemConfig* itemConfig, int itemAmount,
                     const std::optional<RewardItemProperties>& properties = std::nullopt);

    double GetValue() const;
    int GetRewardVariantIndex() const;
    bool IsBoostedReward() const;
    uint64_t GetVariants() const;
    bool IsOnlyVariantsForItem() const;

    bool operator==(const ItemAmountConfig&) const = default;
};

/// Sums amounts into a list that keeps one entry for each item. Null items and amounts below 1 are ignored.
namespace ItemAmountUtil {

void Add(std::vector<ItemAmountConfig>& items, const ItemConfig* item, int amount,
         const std::optional<RewardItemProperties>& rewardItemProperties = std::nullopt);
void Add(std::vector<ItemAmountConfig>& items, const ItemAmountConfig& itemAmount);
void Add(std::vector<ItemAmountConfig>& items, const LootResult& lootResult);
/// Adds what the reward gives for certain. It may be null.
void Add(std::vector<ItemAmountConfig>& items, const Reward* reward);
void AddItems(std::vector<ItemAmountConfig>& items, const std::vector<ItemAmountConfig>& additionalItems);

std::vector<const ItemConfig*> GetItems(const std::vector<ItemAmountConfig>& itemAmounts);
/// Calls back once for each item or colour variant that the entries give, with the index of the entry.
void IterateWithVariants(const std::vector<ItemAmountConfig>& itemAmountConfigs,
                         const std::function<void(const ItemAmountConfig&, int index)>& onItem);

}  // namespace ItemAmountUtil

}  // namespace grix
