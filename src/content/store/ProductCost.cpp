/*
 * Turns a cost record into the price of a purchase. GetCost prices up to two items through
 * GetActivationCost, which charges a bundle at its fixed price, multiplies a flat price and adds
 * up a rising price unit by unit. Products are formed in 64 bits and clamped to int. Input that
 * breaks the rules is logged and still priced.
 */
#include "content/store/ProductCost.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

constexpr int kFullPricePercent = 100;

// A price that wrapped around would turn negative, which reads as free.
int Saturate(int64_t price) {
    return static_cast<int>(
        std::clamp<int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ProductCost::ProductCost(std::vector<ItemAmountConfig> items, int increasingCost,
                         std::optional<std::vector<int>> varyingCost, std::optional<int> bulkAmount,
                         std::string realMoneyProductId, int amountMultiplier, bool ad)
    : items(std::move(items)),
      amountMultiplier(amountMultiplier),
      increasingCost(increasingCost),
      varyingCost(std::move(varyingCost)),
      bulkAmount(bulkAmount),
      realMoneyProductId(std::move(realMoneyProductId)),
      ad(ad) {
    if (amountMultiplier < 1) {
        ZTLogger::LogError("Product cost with amount <= 0");
    } else if (increasingCost > 0 && amountMultiplier != 1) {
        ZTLogger::LogError("Product cost with both increasing cost and amount");
    }
}

Cost ProductCost::GetCost(int activation, int amount) const {
    if (items.empty()) {
        return {};
    }
    if (amountMultiplier > 1 && amount != amountMultiplier) {
        ZTLogger::LogError("Getting cost for amount that can not be purchased");
    }
    // Items after the second are left out of the price.
    if (items.size() > 2) {
        ZTLogger::LogError("No support for more than 2 cost items");
    }

    Cost cost(items[0].item, GetActivationCost(items[0].amount, activation, amount));
    if (items.size() > 1) {
        cost.itemCost2 = {items[1].item, GetActivationCost(items[1].amount, activation, amount)};
    }
    return cost;
}

int ProductCost::GetActivationCost(int cost, int activation, int amount) const {
    // A bundle's cost already covers the whole amount, so it is not multiplied.
    if (amountMultiplier > 1) {
        return cost;
    }
    const int64_t baseCost = cost;
    if (!IsIncreasingCost()) {
        return Saturate(baseCost * amount);
    }

    int total = 0;
    for (int unit = 0; unit < amount; ++unit) {
        // Each unit counts as a purchase of its own, so the price can rise within one order.
        const int purchase = activation + unit;
        // Varying costs are percentages: 150 on a base of 50 gives 75. Otherwise the price grows
        // by the base every increasingCost purchases: with 3 and a base of 10, purchases 0 to 2
        // cost 10 and 3 to 5 cost 20.
        const int64_t unitCost = varyingCost ? baseCost * GetVaryingCost(*varyingCost, purchase) / kFullPricePercent
                                             : baseCost * (1 + purchase / increasingCost);
        total = Saturate(total + unitCost);
    }
    return total;
}

int ProductCost::GetVaryingCost(const std::vector<int>& varyingCost, int activation) {
    const int lastIndex = static_cast<int>(varyingCost.size()) - 1;
    // A step needs two entries. A single entry holds for every purchase, and none means the full
    // price.
    if (lastIndex < 1) {
        return Get(varyingCost, 0, kFullPricePercent);
    }
    if (activation < lastIndex) {
        return Get(varyingCost, activation, 0);
    }

    const int64_t last = varyingCost[lastIndex];
    // Past the end the last step repeats: 100, 120, 150 goes on with 180 for activation 3 and 210
    // for 4.
    const int64_t step = last - varyingCost[lastIndex - 1];
    return Saturate(last + step * (activation - lastIndex));
}

}  // namespace grix
