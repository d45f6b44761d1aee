#pragma once

#include <vector>

#include "content/ZTContentAsset.h"
#include "engine/math/Vector.h"

namespace grix {

/// How the loot summary lays out a given number of items; kept in the table's list.
struct LootItemsSizeData {
    bool showSummaryHeader = true;
    int maxItemsPerRow = 4;
    /// The main list's local scale.
    Vector3 itemsScale{1, 1, 1};
    /// The smallest item count the entry is for.
    int fromAmountGet = 0;

    void Describe(Archive& archive);
};

/// The loot summary's layouts by item count.
struct LootItemsSize : ZTContentAsset {
    std::vector<LootItemsSizeData> datas;

    void Describe(Archive& archive) override;

    /// Of the entries for at most `amountOfItems`, the one for the most; the earliest of equal ones. Null when none is.
    const LootItemsSizeData* GetFromThreshold(int amountOfItems) const;
};

}  // namespace grix
