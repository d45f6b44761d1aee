#pragma once

#include <optional>
#include <vector>

#include "content/lineups/UnitFiltersConfig.h"
#include "content/units/UnitAbilityStats.h"
#include "content/units/UnitStats.h"

namespace grix {

struct UnitTypeConfig;

/// What a modifier does to a unit's body and to its two abilities.
struct UnitModiferStats {
    std::optional<UnitStats> stats;
    std::optional<UnitAbilityStatsModifier> attack;
    std::optional<UnitAbilityStatsModifier> spell;

    void Add(const UnitModiferStats& addStats);
};

/// How idols, buffs, encounters and live events change units: which ones, and what is set and added.
struct UnitModifierConfig {
    /// Without filters the modifier applies to every unit.
    std::optional<UnitFiltersConfig> unitFilters;
    /// Replaces the unit's values, except where it holds UnitStats::kKeepOwnValue.
    std::optional<UnitModiferStats> setStats;
    std::optional<UnitModiferStats> addStats;

    bool Match(const UnitTypeConfig& unit, int unitRank) const;
    /// The units that the filters name one by one.
    std::vector<const UnitTypeConfig*> GetUnits() const;
};

}  // namespace grix
