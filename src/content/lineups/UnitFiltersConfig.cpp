/*
 * Tests units against the tag filters of a line-up and turns those filters into readable text. One
 * filter joins its typed lists and rank range by OR when it is checked or described, while a set
 * joins its filters by AND. Match goes straight to the tag filter; Validate works on the decoded
 * lists and asks whether some player unit could pass. The list getters of the set flatten its
 * filters through a template that takes a pointer to the wanted member.
 */
#include "content/lineups/UnitFiltersConfig.h"

#include <algorithm>

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

template <typename T>
using OptionalList = std::optional<std::vector<T>>;

// An absent list sets no condition of its kind, while a present one without entries is a fault
// that Validate reports.
template <typename T>
bool IsPresentButEmpty(const OptionalList<T>& list) {
    return list && list->empty();
}

template <typename T>
void AddNames(std::vector<std::string>& names, const OptionalList<T>& values) {
    if (values) {
        AddRange(names, Map(*values, EnumName<T>));
    }
}

// The pointer to member picks the list, so one body serves the five list getters; a filter without
// that list adds nothing.
template <typename T>
std::vector<T> Concatenate(const std::vector<UnitFilterConfig>& filters, OptionalList<T> UnitFilterConfig::* list) {
    std::vector<T> all;
    for (const UnitFilterConfig& filter : filters) {
        if (filter.*list) {
            AddRange(all, *(filter.*list));
        }
    }
    return all;
}

int GetLargestBound(const std::vector<UnitFilterConfig>& filters, int UnitFilterConfig::* bound) {
    int largest = 0;
    for (const UnitFilterConfig& filter : filters) {
        largest = std::max(largest, filter.*bound);
    }
    return largest;
}

// Expects at least one bound of 1 or more, which GetDebugString checks first. 3 and 0 give "at
// least Rank 3", 0 and 5 "at most Rank 5", 2 and 4 "at Rank 2-4", 3 and 3 "at Rank 3".
std::string DescribeRanks(int minRank, int maxRank) {
    if (maxRank < 1) {
        return fmt::format("at least Rank {}", minRank);
    }
    if (minRank < 1) {
        return fmt::format("at most Rank {}", maxRank);
    }
    return minRank == maxRank ? fmt::format("at Rank {}", minRank) : fmt::format("at Rank {}-{}", minRank, maxRank);
}

}  // namespace

bool UnitFilterConfig::Match(const UnitTypeConfig& unit, int unitRank) const {
    return filterConfig.Match(unit.tags, "rank", unitRank);
}

bool UnitFilterConfig::MatchRank(int rank) const {
    // Without this, a filter made of lists alone would accept any rank, and UnitConfigCanMatch
    // would pass units that the lists do not name.
    if (minRank < 1 && maxRank < 1) {
        return false;
    }
    return (minRank < 1 || rank >= minRank) && (maxRank < 1 || rank <= maxRank);
}

bool UnitFilterConfig::UnitConfigContains(const UnitTypeConfig* unit) const {
    if (unit == nullptr) {
        return false;
    }
    return ContainsNullSafe(colors, unit->element) || ContainsNullSafe(classes, unit->race) ||
           ContainsNullSafe(roles, unit->role) || ContainsNullSafe(rarities, unit->rarity) ||
           ContainsNullSafe(units, unit);
}

bool UnitFilterConfig::UnitConfigCanMatch(const UnitTypeConfig* unit) const {
    if (unit == nullptr) {
        return false;
    }
    if (UnitConfigContains(unit)) {
        return true;
    }

    // If any of the unit's ranks is in the range, the first one that is not below the range is.
    const int lowestRank = minRank > 0 ? std::max(unit->startRank, minRank) : unit->startRank;
    // A unit with start rank 2 and maximum 6 against the range 4-5 gives lowestRank 4, which
    // passes both tests. Against the range 1-1 it gives 2, which is already above the range, so
    // the unit can never match.
    return lowestRank <= unit->GetMaxRank() && MatchRank(lowestRank);
}

bool UnitFilterConfig::Validate(const GameConfig* gameConfig) const {
    const bool namesNothing = !units && !colors && !classes && !roles && !rarities;
    const struct {
        bool found;
        std::string_view message;
    } faults[] = {
        {minRank < 0, "MinRank < 0 for unitFilter"},
        {maxRank < 0, "MaxRank < 0 for unitFilter"},
        {maxRank != 0 && maxRank < minRank, "maxRank > 0 && minRank > maxRank for unitFilter"},
        {IsPresentButEmpty(units), "units != null && units.Count == 0 for unitFilter"},
        {IsPresentButEmpty(colors), "colors != null && colors.Count == 0 for unitFilter"},
        {IsPresentButEmpty(classes), "classes != null && classes.Count == 0 unitFilter"},
        {IsPresentButEmpty(roles), "roles != null && roles.Count == 0 unitFilter"},
        {IsPresentButEmpty(rarities), "rarities != null && rarities.Count == 0 unitFilter"},
        {namesNothing && minRank == 0 && maxRank == 0, "No 'unit filters' or min/max rank set for unitFilter"},
    };

    // The table's order decides which fault is logged, as the loop stops at the first. A maxRank
    // of 0 is no upper bound, so minRank 3 with maxRank 0 passes this table, while 3 with 2 fails.
    for (const auto& fault : faults) {
        if (fault.found) {
            ZTLogger::LogError(fault.message);
            return false;
        }
    }
    // Without a game config only the filter's own shape is checked.
    return gameConfig == nullptr || ValidateConfig(*gameConfig);
}

bool UnitFilterConfig::ValidateConfig(const GameConfig& gameConfig) const {
    if (std::ranges::any_of(gameConfig.playerUnits, [&](const auto* unit) { return UnitConfigCanMatch(unit); })) {
        return true;
    }
    ZTLogger::LogError("no unit in gameConfig.playerUnits matches unitFilter {}", GetDebugString());
    return false;
}

bool UnitFilterConfig::IsSingleUnitFilter() const {
    return GetCountNullSafe(units) == 1;
}

std::string UnitFilterConfig::GetDebugString() const {
    int numParts = 0;
    return GetDebugString(numParts);
}

std::string UnitFilterConfig::GetDebugString(int& numParts) const {
    std::vector<std::string> parts;
    AddNames(parts, rarities);
    AddNames(parts, colors);
    AddNames(parts, roles);
    AddNames(parts, classes);
    if (minRank >= 1 || maxRank >= 1) {
        parts.push_back(DescribeRanks(minRank, maxRank));
    }
    if (units) {
        AddRange(parts, Map(*units, &UnitTypeConfig::id));
    }

    // Counted before the last part is taken out below, because GetDebugText needs the full number
    // to decide on brackets.
    numParts = static_cast<int>(parts.size());
    if (numParts < 2) {
        return Join(parts, "");
    }
    const std::string last = RemoveAndReturnAt(parts, numParts - 1);
    return Join(parts, ", ") + " or " + last;
}

bool UnitFiltersConfig::Validate(const GameConfig* gameConfig) const {
    // An empty set is invalid. The check stops at the first bad filter, so faults in later ones
    // are not logged in the same run.
    return !filters.empty() &&
           std::ranges::all_of(filters, [&](const UnitFilterConfig& filter) { return filter.Validate(gameConfig); });
}

bool UnitFiltersConfig::Match(const UnitTypeConfig& unit, int unitRank) const {
    // With no filters this is true for any unit; Validate rejects such a set beforehand.
    return std::ranges::all_of(filters, [&](const UnitFilterConfig& filter) { return filter.Match(unit, unitRank); });
}

std::vector<UnitRole> UnitFiltersConfig::GetRoles() const {
    return Concatenate(filters, &UnitFilterConfig::roles);
}

std::vector<UnitRace> UnitFiltersConfig::GetClasses() const {
    return Concatenate(filters, &UnitFilterConfig::classes);
}

std::vector<UnitElement> UnitFiltersConfig::GetColors() const {
    return Concatenate(filters, &UnitFilterConfig::colors);
}

std::vector<Rarity> UnitFiltersConfig::GetRarities() const {
    return Concatenate(filters, &UnitFilterConfig::rarities);
}

std::vector<const UnitTypeConfig*> UnitFiltersConfig::GetUnits() const {
    return Concatenate(filters, &UnitFilterConfig::units);
}

int UnitFiltersConfig::GetMinRank() const {
    return GetLargestBound(filters, &UnitFilterConfig::minRank);
}

int UnitFiltersConfig::GetMaxRank() const {
    return GetLargestBound(filters, &UnitFilterConfig::maxRank);
}

bool UnitFiltersConfig::IsSingleUnitFilter() const {
    return GetSingleUnitFilter() != nullptr;
}

const UnitFilterConfig* UnitFiltersConfig::GetSingleUnitFilter() const {
    // The result points into the filters vector, so it is valid only until that vector changes or
    // goes away.
    const auto found = std::ranges::find_if(filters, &UnitFilterConfig::IsSingleUnitFilter);
    return found != filters.end() ? &*found : nullptr;
}

std::string UnitFiltersConfig::GetDebugText() const {
    return Join(filters, " AND ", [&](const UnitFilterConfig& filter) {
        int numParts = 0;
        const std::string text = filter.GetDebugString(numParts);
        // Brackets keep an OR inside an AND readable, as in "(RED or BLUE) AND at least Rank 3". A
        // lone filter or a single part needs none.
        return numParts > 1 && filters.size() > 1 ? "(" + text + ")" : text;
    });
}

}  // namespace grix
