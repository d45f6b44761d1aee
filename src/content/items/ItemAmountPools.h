#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

struct MaxLootGroupConfigDto;

/// How much a group of items may still drop, all together.
struct AmountPool {
    int amountLeft = 0;
};

/// The pools of all the groups that one item is in.
struct AmountPools {
    std::vector<std::shared_ptr<AmountPool>> pools;

    void AddPool(std::shared_ptr<AmountPool> pool);
    /// What the emptiest pool has left; INT_MAX without pools.
    int GetAmountLeft() const;
    void Consume(int amount);
    /// Gives the part of the amount that was granted.
    int TryConsume(int amount);
};

/// The loot caps of one encounter, which the loot roller uses up as it rolls. Copies share their pools.
struct ItemAmountPools {
    OrderedMap<std::string, AmountPools> itemAmountPools;

    ItemAmountPools() = default;
    explicit ItemAmountPools(const std::vector<MaxLootGroupConfigDto>& groups);

    void AddPoolForItem(const std::string& itemId, std::shared_ptr<AmountPool> amountPool);
    /// Gives the part of the amount that was granted: all of it for an item without a cap.
    int TryConsume(const std::string& id, int amount);
};

/// Reads a table of loot weights by item id, which may be null.
namespace ItemWeights {

inline constexpr int defaultItemWeight = 100;

int GetItemWeight(const std::string& itemId, const OrderedMap<std::string, int>* itemWeights);
bool CanDropFrom(const std::string& itemId, const OrderedMap<std::string, int>* itemWeights);

}  // namespace ItemWeights

}  // namespace grix
