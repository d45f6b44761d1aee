#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/lineups/UnitFiltersConfig.h"

namespace grix {

/// How many units of a line-up or collection must pass a unit filter. With both bounds 0, all of them must.
///
/// `units` and `ranks` are parallel lists; a unit that the player has no progress on has the rank -1.
struct LineupFilterConfig {
    int min = 0;
    int max = 0;
    std::optional<UnitFiltersConfig> unitFilters;

    bool Validate(const GameConfig* gameConfig) const;

    /// Whether this one unit passes, whatever the bounds.
    bool MatchesAllFilters(const UnitTypeConfig* unit, int rank) const;
    int GetNumMatches(const std::vector<const UnitTypeConfig*>& units, const std::vector<int>& ranks) const;
    bool Match(const std::vector<const UnitTypeConfig*>& units, const std::vector<int>& ranks) const;

    bool IsSingleUnitFilter() const;
    const UnitFilterConfig* GetSingleUnitFilter() const;
    int GetMinRank() const;
    std::string GetDebugText() const;
};

/// What a line-up must satisfy for an encounter, or a collection for a lock or a quest: all of the filters. Held by
/// value.
struct LineupFiltersConfig {
    std::vector<LineupFilterConfig> lineupFilters;

    bool Validate(const GameConfig* gameConfig) const;
    int GetNumFilters() const;

    /// Whether this one unit passes every filter, whatever their bounds.
    bool MatchesAllFilters(const UnitTypeConfig* unit, int rank) const;

    /// Whether the units together meet every filter.
    bool MatchesFilter(const std::vector<const UnitTypeConfig*>& units, const std::vector<int>& ranks) const;
    int GetNumMatchingFilters(const std::vector<const UnitTypeConfig*>& units, const std::vector<int>& ranks) const;

    /// Exactly one line-up filter, which names a single unit.
    bool IsSingleUnitFilter() const;
    const UnitFilterConfig* GetSingleUnitFilter() const;
    const UnitTypeConfig* GetSingleUnitFilterUnit() const;

    int GetMinRank() const;
    std::string GetDebugText() const;
};

}  // namespace grix
