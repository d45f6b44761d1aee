#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemType.h"
#include "content/units/UnitModifierConfig.h"

namespace grix {

struct Recipe;

/// The part of an item that makes it an idol, which a creature wears for better stats.
struct IdolConfig {
    IdolSlot slot = IdolSlot::Left;
    std::string visualId;
    /// Who may wear it, and what it adds.
    std::optional<UnitModifierConfig> unitModifier;
    const Recipe* recipe = nullptr;
    const Recipe* dismantleRecipe = nullptr;
    int dismantleGoldCost = 0;
    const ItemConfig* mold = nullptr;
    int idolLevel = 0;

    UnitStats GetStats() const;
    int GetMinRank() const;
    const UnitFiltersConfig* GetUnitFilters() const;
    bool CanBeUsedByUnit(const UnitTypeConfig& unit, int unitRank) const;
    /// Null for an idol that cannot be dismantled.
    const std::vector<ItemAmountConfig>* GetDismantlePayback() const;
};

/// The part of an item that makes it the mold of an idol.
struct IdolMoldConfig {
    const ItemConfig* idol = nullptr;
    const Recipe* recipe = nullptr;
};

}  // namespace grix
