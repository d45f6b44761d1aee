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

/// Criteria that pick units out of the collection, as the unit picker, the idol screens and the finders apply them.
/// The defaults match every unit. Held by value.
struct UnitFilter {
    /// Every available player unit of the content, not only the owned ones.
    bool showLockedCreatures = false;
    // With a crusade record: only units not sacrificed, or only sacrificed ones.
    bool mustNotBeSacrificed = false;
    bool mustBeSacrificed = false;
    /// Above 0: random units are dropped until at most this many remain.
    int maxRandomSelection = 0;
    /// Above 0: the list is cut to the strongest this many, strongest first.
    int mostPowerful = 0;
    /// A unit matches when its element shares a bit with it.
    UnitElement element = UnitElement::ALL;
    std::optional<std::vector<UnitRace>> unitRaces;
    std::optional<std::vector<UnitRole>> unitRoles;
    std::optional<std::vector<std::string>> onlyUnits;
    std::optional<std::vector<std::string>> excludeUnits;
    /// When it holds a unit of the unit's element, the unit is taken even if it fails the other criteria, provided
    /// the list holds the unit itself.
    std::optional<std::vector<const UnitTypeConfig*>> orUnits;
    /// When it holds a unit of the unit's element, the unit must be one of them.
    std::optional<std::vector<const UnitTypeConfig*>> andUnits;
    std::optional<std::vector<Rarity>> unitRarities;
    std::optional<Rarity> unitRarity;

    /// From the unit filters of the item's idol; the default filter for an item without any.
    static UnitFilter CreateIdolFilter(const ItemConfig* idol);
    /// An idol may name one element or all, one unit or all, at most one rarity and no maximum rank, and only one of
    /// races, roles and a unit. Each fault is logged and gives the default filter.
    static UnitFilter CreateIdolFilter(const UnitFiltersConfig* unitFilters);
};

}  // namespace grix
