/*
 * Turns the unit filters written on an idol into the one filter that unit selection applies. The
 * item overload only unwraps the idol and passes its filters on; the other overload reads the
 * criteria, refuses combinations it does not support, and writes to the result after the last
 * check. A refused idol therefore returns the untouched default, which matches every unit, rather
 * than a half-filled filter.
 */
#include "content/units/UnitFilter.h"

#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

UnitFilter UnitFilter::CreateIdolFilter(const ItemConfig* idol) {
    if (idol == nullptr || !idol->idol) {
        return {};
    }
    return CreateIdolFilter(idol->idol->GetUnitFilters());
}

UnitFilter UnitFilter::CreateIdolFilter(const UnitFiltersConfig* unitFilters) {
    UnitFilter filter;
    if (unitFilters == nullptr || unitFilters->filters.empty()) {
        return filter;
    }

    const std::vector<UnitElement> colors = unitFilters->GetColors();
    const std::vector<const UnitTypeConfig*> units = unitFilters->GetUnits();
    const std::vector<Rarity> rarities = unitFilters->GetRarities();
    const std::vector<UnitRace> races = unitFilters->GetClasses();
    const std::vector<UnitRole> roles = unitFilters->GetRoles();
    const bool hasMaxRank = unitFilters->GetMaxRank() > 0;

    // Colour and unit faults are only remembered at first, so that a rarity or maximum rank fault
    // of the same idol is logged in the same call.
    bool unsupported = false;
    if (colors.size() > 1) {
        GrixLogger::LogError("IdolFilter only supports ALL colors or one specific.");
        unsupported = true;
    }
    if (units.size() > 1) {
        GrixLogger::LogError("IdolFilter only supports ALL units or one specific.");
        unsupported = true;
    }
    if (rarities.size() > 1) {
        GrixLogger::LogError("IdolFilter only supports one specific rarity.");
        if (hasMaxRank) {
            GrixLogger::LogError("IdolFilter can't specify maxRank");
        }
        return filter;
    }
    if (hasMaxRank) {
        GrixLogger::LogError("IdolFilter can't specify maxRank");
        return filter;
    }
    if (unsupported) {
        return filter;
    }
    // Counts the kinds of criteria, not their values: two races alone give 1 and pass, while one
    // race and one role give 2 and are refused. Rarity and colour are left out of the count, so
    // either can accompany any of the three.
    const int kinds = (races.empty() ? 0 : 1) + (roles.empty() ? 0 : 1) + (units.empty() ? 0 : 1);
    if (kinds > 1) {
        GrixLogger::LogError("IdolFilter can only specify either Races, Roles or a Unit");
        return filter;
    }

    if (!races.empty()) {
        filter.unitRaces = races;
    }
    if (!roles.empty()) {
        filter.unitRoles = roles;
    }
    if (!rarities.empty()) {
        filter.unitRarities = rarities;
    }
    if (units.size() == 1 && units.front() != nullptr) {
        filter.onlyUnits = std::vector<std::string>{units.front()->id};
    }
    filter.element = colors.size() == 1 ? colors.front() : UnitElement::ALL;
    return filter;
}

}  // namespace grix
