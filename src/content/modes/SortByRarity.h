#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

/// A mode's bounties, crusades or caves by rarity. Those of equal rarity keep the table's order.
template <typename Config>
std::vector<const Config*> SortByRarity(const OrderedMap<std::string, const Config*>& table, bool increasingRarity) {
    std::vector<const Config*> configs = table.Values();
    std::stable_sort(configs.begin(), configs.end(), [&](const Config* a, const Config* b) {
        return increasingRarity ? a->rarity < b->rarity : a->rarity > b->rarity;
    });
    return configs;
}

}  // namespace grix
