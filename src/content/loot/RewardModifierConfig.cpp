/*
 * Tests an item's tags against optional filters, where having no filters matches every item, and
 * lists the fields for an archive.
 */
#include "content/loot/RewardModifierConfig.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"

namespace grix {

bool RewardModifierConfig::Match(const ItemConfig& item) const {
    return !itemFilters || itemFilters->Match(item.allTags);
}

void RewardModifierConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, weightPercentage, unlockItems, itemFilters, parameters);
}

}  // namespace grix
