/*
 * Builds a made-up lock that states its demand twice, as a simple collection rule and as lineup
 * filters, both derived from the same two arguments so that they agree.
 */
#include "features/debug/logic/ProgressionDataViewUtil.h"

#include "content/units/UnitElement.h"

namespace grix {
namespace {

constexpr int kEachElementForAll = 4;

LineupFilterConfig RarityFilter(Rarity rarity, int min, std::optional<UnitElement> color) {
    UnitFilterConfig unitFilter;
    unitFilter.rarities = std::vector<Rarity>{rarity};
    // Without a colour the field stays unset, and the filter names only the rarity.
    if (color) {
        unitFilter.colors = std::vector<UnitElement>{*color};
    }
    LineupFilterConfig filter;
    filter.min = min;
    filter.unitFilters = UnitFiltersConfig{.filters = {unitFilter}};
    return filter;
}

}  // namespace

LockConfig ProgressionDataViewUtil::MockLockConfig(Rarity rarity, bool all) {
    LockConfig lock;
    lock.simpleCollectionRequirements = CollectionLockConfig{.rarity = rarity, .all = all};
    LineupFiltersConfig requirements;
    if (!all) {
        requirements.lineupFilters.push_back(RarityFilter(rarity, 1, std::nullopt));
    } else {
        // One filter per element, each with a minimum of 4, makes 16 units in total; a single
        // filter could not demand an even spread.
        for (const UnitElement color :
             {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
            requirements.lineupFilters.push_back(RarityFilter(rarity, kEachElementForAll, color));
        }
    }
    lock.collectionRequirements = requirements;
    return lock;
}

}  // namespace grix
