#pragma once

#include <optional>
#include <string>

#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "content/lineups/FiltersConfig.h"

namespace grix {

struct ItemConfig;

/// Makes matching items more or less likely to drop from a reward. Held by value.
struct RewardModifierConfig {
    GRIX_NESTED_ENUM(Type, Replace, Multiply);

    Type type = Type::Replace;

    /// The factor on the weight of matching items.
    int weightPercentage = 0;

    /// Matching items may drop before the player has unlocked them.
    bool unlockItems = false;

    std::optional<FiltersConfig> itemFilters;
    OrderedMap<std::string, std::string> parameters;

    bool Match(const ItemConfig& item) const;

    void Describe(Archive& archive);
};

}  // namespace grix
