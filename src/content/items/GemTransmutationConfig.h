#pragma once

#include <utility>
#include <vector>

#include "content/Rarity.h"

namespace grix {

struct ItemConfig;

/// The rates at which spare creature stones turn into keys. Owned by the content.
struct GemTransmutationConfig {
    struct ConvertResult {
        int numConverted = 0;
        int numUnconverted = 0;
        int numKeys = 0;

        bool operator==(const ConvertResult&) const = default;
    };

    // By rarity index.
    std::vector<int> gemAmounts;
    std::vector<int> keyAmounts;

    /// The stones and the keys of one conversion. Throws for Poor and Uncommon unless a list is empty.
    std::pair<int, int> GetConversionAmounts(Rarity rarity) const;
    bool CanTransmute(const ItemConfig& item) const;

    /// As many whole conversions as the stones allow.
    ConvertResult Convert(Rarity rarity, int numItems) const;
    static ConvertResult Convert(int gemAmount, int keyAmount, int numItems);

    /// As many conversions as it takes to cover the stones; `numUnconverted` is the surplus.
    ConvertResult NegativeConvert(Rarity rarity, int numItems) const;
    static ConvertResult NegativeConvert(int gemAmount, int keyAmount, int numItems);
};

}  // namespace grix
