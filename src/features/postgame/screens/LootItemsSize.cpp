/*
 * Picks the loot summary's layout for an item count by the highest threshold the count reaches.
 */
#include "features/postgame/screens/LootItemsSize.h"

#include "base/Archive.h"

namespace grix {

void LootItemsSizeData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, showSummaryHeader, maxItemsPerRow, itemsScale, fromAmountGet);
}

void LootItemsSize::Describe(Archive& archive) {
    GRIX_FIELDS(archive, datas);
}

const LootItemsSizeData* LootItemsSize::GetFromThreshold(int amountOfItems) const {
    const LootItemsSizeData* best = nullptr;
    for (const LootItemsSizeData& data : datas) {
        // Entries may stand in any order: with thresholds 0, 10 and 5, a count of 7 picks 5.
        if (data.fromAmountGet <= amountOfItems && (best == nullptr || data.fromAmountGet > best->fromAmountGet)) {
            best = &data;
        }
    }
    return best;
}

}  // namespace grix
