/*
 * Reads an idol's optional parts, giving a neutral answer where one is missing: empty stats, rank
 * 0 or null.
 */
#include "content/items/IdolConfig.h"

#include "content/store/Recipe.h"

namespace grix {

UnitStats IdolConfig::GetStats() const {
    if (!unitModifier || !unitModifier->addStats) {
        return {};
    }
    return unitModifier->addStats->stats.value_or(UnitStats());
}

int IdolConfig::GetMinRank() const {
    const UnitFiltersConfig* filters = GetUnitFilters();
    return filters == nullptr ? 0 : filters->GetMinRank();
}

const UnitFiltersConfig* IdolConfig::GetUnitFilters() const {
    // Points into this idol, so the result must not outlive it.
    return unitModifier && unitModifier->unitFilters ? &*unitModifier->unitFilters : nullptr;
}

bool IdolConfig::CanBeUsedByUnit(const UnitTypeConfig& unit, int unitRank) const {
    // An idol without a modifier sets no conditions and fits every unit.
    return !unitModifier || unitModifier->Match(unit, unitRank);
}

const std::vector<ItemAmountConfig>* IdolConfig::GetDismantlePayback() const {
    return dismantleRecipe == nullptr ? nullptr : &dismantleRecipe->result;
}

}  // namespace grix
