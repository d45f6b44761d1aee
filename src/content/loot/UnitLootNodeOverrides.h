#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

struct LootNode;

/// What enemies drop in a live event's encounter, in place of their own loot. Held by value.
struct UnitLootNodeOverrides {
    /// By unit id.
    OrderedMap<std::string, std::vector<const LootNode*>> unitLootNodeOverrides;
};

}  // namespace grix
