/*
 * Flattens the content's unit modifiers into one set of targets with the stats to add or to set.
 * Each modifier's filters are applied in turn to the same targets, so they combine as AND, while
 * the kinds within one filter would combine as OR and are refused. A failure travels up as an
 * empty optional and ends the whole conversion. The text helpers at the end are independent of
 * this and only format lines.
 */
#include "battle/definitions/UnitStatModifier.h"

#include <cmath>

#include "base/Rounding.h"
#include "content/units/UnitModifierConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

// A missing list and an empty one both count as 0, so a list may be dereferenced once its count is
// above 0.
template <class T>
size_t CountListed(const std::optional<std::vector<T>>& list) {
    return list ? list->size() : 0;
}

bool RefuseFilter(std::string_view reason) {
    GrixLogger::LogError(reason);
    return false;
}

// A spell or attack part that is present but has no effect does not count as a change.
bool ChangesAbilityStats(const std::optional<UnitModiferStats>& change) {
    return change && ((change->spell && change->spell->HasEffect()) || (change->attack && change->attack->HasEffect()));
}

/// Narrows `targets` by the one kind that the filter names.
bool NarrowByFilter(UnitStatModifierTargets& targets, const UnitFilterConfig& filter) {
    // After this check at most one of the four kinds is filled, so the order of the branches below
    // does not affect the result.
    if (!UnitStatModifierFactory::ValidateFilterOr(filter)) {
        return false;
    }
    if (CountListed(filter.colors) > 0) {
        return RefuseFilter("UnitFilter for stat modifiers can't specify unit colors.");
    }
    if (filter.minRank != 0 || filter.maxRank != 0) {
        return RefuseFilter("UnitFilter for stat modifiers can't specify min or max rank.");
    }
    // The targets hold a single race, so a choice between classes cannot be expressed.
    if (CountListed(filter.classes) > 1) {
        return RefuseFilter("UnitFilter for stat modifiers can not specify multiple classes.");
    }

    if (CountListed(filter.units) > 0) {
        targets.units = *filter.units;
        return true;
    }
    if (CountListed(filter.classes) > 0) {
        // Filters are joined by AND, and a second class cannot be added to the one already held.
        if (targets.unitRace) {
            return RefuseFilter("UnitFilters for stat modifiers can not specify 'class AND class'.");
        }
        targets.unitRace = filter.classes->front();
        return true;
    }
    if (CountListed(filter.rarities) > 0) {
        if (!targets.rarities.empty()) {
            return RefuseFilter("UnitFilter for stat modifiers can not specify 'rarities AND rarities'.");
        }
        targets.rarities = *filter.rarities;
        return true;
    }

    // Units, classes and rarities are empty by now, so without a role the filter names nothing and
    // cannot narrow the targets.
    if (CountListed(filter.roles) == 0) {
        return false;
    }
    if (CountListed(filter.roles) > 1) {
        return RefuseFilter("UnitFilter for stat modifiers can not specify multiple roles.");
    }
    if (targets.unitRole) {
        return RefuseFilter("UnitFilters for stat modifiers can not specify 'role AND role'.");
    }
    targets.unitRole = filter.roles->front();
    return true;
}

}  // namespace

// An empty input gives an empty list, which is a success and differs from the empty optional of a
// failure. Modifiers already converted are dropped when a later one fails.
std::optional<std::vector<UnitStatModifier>> UnitStatModifierFactory::GetUnitStatModifiers(
    const std::vector<UnitModifierConfig>& unitModifiers) {
    std::vector<UnitStatModifier> modifiers;
    for (const UnitModifierConfig& unitModifier : unitModifiers) {
        std::optional<UnitStatModifier> modifier = GetUnitStatModifier(unitModifier);
        if (!modifier) {
            return std::nullopt;
        }
        modifiers.push_back(std::move(*modifier));
    }
    return modifiers;
}

std::optional<UnitStatModifier> UnitStatModifierFactory::GetUnitStatModifier(const UnitModifierConfig& unitModifier) {
    if (!unitModifier.unitFilters || unitModifier.unitFilters->filters.empty()) {
        GrixLogger::LogError("UnitStatModifier doesn't have a UnitFilter");
        return std::nullopt;
    }
    const std::optional<UnitStatModifierTargets> targets =
        GetRaceAndRaritiesAndUnits(unitModifier.unitFilters->filters);
    if (!targets) {
        return std::nullopt;
    }
    // Ability stats may change only when the filters name units directly; a class, a rarity or a
    // role is not enough. The check reads the units found by the filters, before the result's list
    // is replaced below.
    if (targets->units.empty() &&
        (ChangesAbilityStats(unitModifier.addStats) || ChangesAbilityStats(unitModifier.setStats))) {
        GrixLogger::LogError("UnitFilter for stat modifiers can't modify ability stats.");
        return std::nullopt;
    }

    // This fills the base part with the targets; both stat sets stay empty unless the modifier
    // brings them.
    UnitStatModifier modifier = {*targets};
    modifier.units = unitModifier.GetUnits();
    if (unitModifier.addStats) {
        modifier.additiveStats = unitModifier.addStats->stats;
    }
    if (unitModifier.setStats) {
        modifier.absoluteStats = unitModifier.setStats->stats;
    }
    return modifier;
}

// A class filter followed by a rarity filter sets both parts, so a unit must match the two. No
// filters at all is a failure, not a match for every unit.
std::optional<UnitStatModifierTargets> UnitStatModifierFactory::GetRaceAndRaritiesAndUnits(
    const std::vector<UnitFilterConfig>& filters) {
    if (filters.empty()) {
        return std::nullopt;
    }

    UnitStatModifierTargets targets;
    for (const UnitFilterConfig& filter : filters) {
        if (!NarrowByFilter(targets, filter)) {
            return std::nullopt;
        }
    }
    return targets;
}

bool UnitStatModifierFactory::ValidateFilterOr(const UnitFilterConfig& filter) {
    const bool roles = CountListed(filter.roles) > 0;
    const bool rarities = CountListed(filter.rarities) > 0;
    const bool classes = CountListed(filter.classes) > 0;
    const bool units = CountListed(filter.units) > 0;

    // The six rows cover every pair of the four kinds. Only the first mixture found is logged, so
    // a filter with roles, rarities and units reports 'role OR rarity'.
    const std::pair<bool, std::string_view> mixtures[] = {
        {roles && rarities, "UnitFilter for stat modifiers can not specify 'role OR rarity'"},
        {roles && classes, "UnitFilter for stat modifiers can not specify 'role OR class'"},
        {roles && units, "UnitFilter for stat modifiers can not specify 'role OR units'"},
        {classes && units, "UnitFilter for stat modifiers can't specify 'units OR class'."},
        {rarities && units, "UnitFilter for stat modifiers can't specify 'units OR rarity'."},
        {rarities && classes, "UnitFilter for stat modifiers can not specify 'class OR rarity'"},
    };
    for (const auto& [mixed, reason] : mixtures) {
        if (mixed) {
            return RefuseFilter(reason);
        }
    }
    return true;
}

std::string StatsUtil::AddStat(std::string_view stat, int value) {
    // The format always writes the sign: "Growth:" with 3 gives "Growth:+3" and a line break.
    return value != 0 ? fmt::format("{}{:+}\n", stat, value) : "";
}

std::string StatsUtil::AddStat(std::string_view stat, std::string_view text) {
    return fmt::format("{}{}\n", stat, text);
}

std::string StatsUtil::AddStatPercent(std::string_view stat, float value) {
    if (value == 0) {
        return "";
    }
    // The sign is written apart from the rounded size, so -12.4 gives "-12%". The value is already
    // in percent, not a fraction.
    return fmt::format("{}{}{}%\n", stat, value > 0 ? '+' : '-', RoundToInt(std::abs(value)));
}

}  // namespace grix
