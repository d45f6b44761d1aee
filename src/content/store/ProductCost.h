#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/store/Cost.h"

namespace grix {

/// The rule for a product's price, which may rise with the number of purchases. Held by value.
struct ProductCost {
    /// The base price: one or two items.
    std::vector<ItemAmountConfig> items;

    /// How many units this price buys at once.
    int amountMultiplier = 1;

    /// When 1 or more, the price rises by its base amount every so many activations.
    int increasingCost = 0;

    /// Price factors in percent by activation, continued in a straight line past the end.
    std::optional<std::vector<int>> varyingCost;

    std::optional<int> bulkAmount;
    std::string realMoneyProductId;

    /// Paid by watching an advertisement.
    bool ad = false;

    ProductCost() = default;

    /// Logs values that do not go together, and keeps them.
    explicit ProductCost(std::vector<ItemAmountConfig> items, int increasingCost = 0,
                         std::optional<std::vector<int>> varyingCost = std::nullopt,
                         std::optional<int> bulkAmount = std::nullopt, std::string realMoneyProductId = {},
                         int amountMultiplier = 1, bool ad = false);

    /// The price of `amount` units for a player who has bought the product `activation` times before.
    Cost GetCost(int activation, int amount) const;

    /// The same for one base amount.
    int GetActivationCost(int cost, int activation, int amount) const;
    static int GetVaryingCost(const std::vector<int>& varyingCost, int activation);

    bool IsIncreasingCost() const { return increasingCost >= 1 || varyingCost.has_value(); }
    bool IsAmount(int amount) const { return amount == amountMultiplier; }
    int GetAmount() const { return amountMultiplier; }
    std::optional<int> GetDefaultBulkBuyAmount() const { return bulkAmount; }
    bool IsAdProduct() const { return ad; }
    const std::string& GetRealMoneyProductId() const { return realMoneyProductId; }
};

}  // namespace grix
