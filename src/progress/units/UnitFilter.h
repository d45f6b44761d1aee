#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"

namespace grix {

struct ItemConfig;
struct UnitFiltersConfig;
struct UnitTypeConfig;

/// Criteria that pick units from the collection or the content. A new filter matches every unit.
struct UnitFilter {
    /// Every available player unit of the content, not only the owned ones.
    bool showLockedCreatures = false;
    // Only with a crusade record.
    bool mustNotBeSacrificed = false;
    bool mustBeSacrificed = false;
    /// Above 0: random units are removed until at most this many remain.
    int maxRandomSelection = 0;
    /// Above 0: only the strongest this many, strongest first.
    int mostPowerful = 0;
    /// A unit matches when its element shares a bit with this.
    UnitElement element = UnitElement::ALL;
    std::optional<std::vector<UnitRace>> unitRaces;
    std::optional<std::vector<UnitRole>> unitRoles;
    std::optional<std::vector<std::string>> onlyUnits;
    /// A unit that fails the other criteria still matches when this holds a unit of its element and itself.
    std::optional<std::vector<const UnitTypeConfig*>> orUnits;
    /// When this holds a unit of the unit's element, the unit must be one of them.
    std::optional<std::vector<const UnitTypeConfig*>> andUnits;
    std::optional<std::vector<Rarity>> unitRarities;
    std::optional<Rarity> unitRarity;
    std::optional<std::vector<std::string>> excludeUnits;

    /// The units that may wear the idol. A filter that the idol form cannot express is logged and matches all.
    static UnitFilter CreateIdolFilter(const ItemConfig* idol);
    static UnitFilter CreateIdolFilter(const UnitFiltersConfig* unitFilters);
};

}  // namespace grix
