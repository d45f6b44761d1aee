/*
 * Answers questions about a price made of up to two parts, each an item and an amount. A part
 * without an item is unused. GetCostAsList drops the unused parts, and the dictionary and the
 * value build on it, so they can read the item without a null test. GetCostString turns the gold
 * and diamonds of a price into localized text.
 */
#include "content/store/Cost.h"

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

bool CostAmount::IsItem(const ItemConfig* itemConfig) const {
    // Compares ids, not addresses, and null matches nothing, not even another null.
    return item != nullptr && itemConfig != nullptr && item->id == itemConfig->id;
}

CostAmount Cost::GetCost(int index) const {
    switch (index) {
        case 0:
            return itemCost1;
        case 1:
            return itemCost2;
        default:
            return {};
    }
}

int Cost::GetNumCostItems() const {
    // Parts are filled from the first: without an item there, the count is 0 and the second is not
    // looked at.
    if (itemCost1.item == nullptr) {
        return 0;
    }
    return itemCost2.item != nullptr ? 2 : 1;
}

int Cost::GetAmount(const ItemConfig* item) const {
    if (itemCost1.IsItem(item)) {
        return itemCost1.amount;
    }
    // An item that is in neither part costs 0, and so does a null item.
    return itemCost2.IsItem(item) ? itemCost2.amount : 0;
}

std::vector<CostAmount> Cost::GetCostAsList() const {
    std::vector<CostAmount> parts;
    for (const CostAmount& part : {itemCost1, itemCost2}) {
        // Only the item decides. A part with an item and an amount of 0 stays in the list.
        if (part.item != nullptr) {
            parts.push_back(part);
        }
    }
    return parts;
}

OrderedMap<std::string, int> Cost::GetCostAsDictionary() const {
    OrderedMap<std::string, int> amounts;
    for (const CostAmount& part : GetCostAsList()) {
        // Adds rather than assigns, so two parts in the same item are summed: 30 and 20 give one
        // entry of 50.
        amounts[part.item->id] += part.amount;
    }
    return amounts;
}

double Cost::GetValue() const {
    double value = 0;
    for (const CostAmount& part : GetCostAsList()) {
        // Item value times amount: 3 of an item worth 2 and 4 of one worth 5 make 26.
        value += part.item->value * part.amount;
    }
    return value;
}

std::string CostExtension::GetCostString(const Cost& cost, const GameConfig& gameConfig) {
    using LocalizationUtil::GetString2;
    const int gold = cost.GetAmount(gameConfig.standardItems.goldItem);
    const int diamonds = cost.GetAmount(gameConfig.standardItems.hcItem);

    std::vector<std::string> parts;
    // Diamonds come before gold in the text, and an amount below 1 is left out.
    if (diamonds >= 1) {
        parts.push_back(GetString2("term:ui/product_cost_diamonds").Replace("num_diamonds", std::to_string(diamonds)));
    }
    if (gold >= 1) {
        parts.push_back(GetString2("term:ui/product_cost_gold").Replace("num_gold", std::to_string(gold)));
    }
    if (!parts.empty()) {
        return Join(parts, " ");
    }

    // Reached only when the price has neither diamonds nor gold. A price that is not free either,
    // such as one in another item, is logged as an error and gives an empty string.
    if (cost.IsFree()) {
        return LocalizationUtil::GetString("term:buttons/free");
    }
    ZTLogger::LogError("Failed to get cost string");
    return {};
}

}  // namespace grix
