#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class GameConfig;
struct ItemConfig;

/// One currency of a price.
struct CostAmount {
    const ItemConfig* item = nullptr;
    int amount = 0;

    /// Compares ids, so an item of an earlier content load still counts.
    bool IsItem(const ItemConfig* itemConfig) const;
    bool IsFree() const { return item == nullptr || amount == 0; }
};

/// A resolved price of at most two items. The default is free.
struct Cost {
    CostAmount itemCost1;
    CostAmount itemCost2;

    Cost() = default;
    Cost(const ItemConfig* item1, int amount1, const ItemConfig* item2 = nullptr, int amount2 = 0)
        : itemCost1{item1, amount1}, itemCost2{item2, amount2} {}

    /// An empty part for any index but 0 and 1.
    CostAmount GetCost(int index) const;
    CostAmount GetFirstCost() const { return itemCost1; }

    /// Looks at the first part only.
    bool IsFree() const { return itemCost1.item == nullptr || itemCost1.amount < 1; }

    int GetNumCostItems() const;
    int GetAmount(const ItemConfig* item) const;
    std::vector<CostAmount> GetCostAsList() const;

    /// Amounts by item id.
    OrderedMap<std::string, int> GetCostAsDictionary() const;
    double GetValue() const;
};

namespace CostExtension {

/// The price as buttons show it. Only diamonds and gold can be shown.
std::string GetCostString(const Cost& cost, const GameConfig& gameConfig);

}  // namespace CostExtension

}  // namespace grix
