#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/lineups/FiltersConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"

namespace grix {

class GameConfig;
struct UnitTypeConfig;

/// A tag filter for units. Only `filterConfig` decides a match; the typed lists and the rank range are the same tags
/// decoded, for validation, texts and LineupRestriction. A list that is present is never empty in valid content.
struct UnitFilterConfig {
    FilterConfig filterConfig;
    std::optional<std::vector<const UnitTypeConfig*>> units;
    std::optional<std::vector<UnitElement>> colors;
    std::optional<std::vector<UnitRace>> classes;
    std::optional<std::vector<UnitRole>> roles;
    std::optional<std::vector<Rarity>> rarities;
    int minRank = 0;  ///< 0 or less: no bound.
    int maxRank = 0;  ///< 0 or less: no bound.

    bool Match(const UnitTypeConfig& unit, int unitRank) const;

    /// False when the filter has no rank bound at all.
    bool MatchRank(int rank) const;

    /// Whether one of the typed lists names the unit, its colour, class, role or rarity.
    bool UnitConfigContains(const UnitTypeConfig* unit) const;

    /// Whether the unit is named or can reach a rank inside the range.
    bool UnitConfigCanMatch(const UnitTypeConfig* unit) const;

    /// Logs the first fault. With a game config, some player unit must also be able to match.
    bool Validate(const GameConfig* gameConfig) const;
    bool ValidateConfig(const GameConfig& gameConfig) const;

    bool IsSingleUnitFilter() const;

    /// Such as "Legendary, RED or at least Rank 3".
    std::string GetDebugString() const;
    std::string GetDebugString(int& numParts) const;
};

/// Picks units: every one of the filters must match. Held by value.
struct UnitFiltersConfig {
    std::vector<UnitFilterConfig> filters;

    bool Validate(const GameConfig* gameConfig) const;
    bool Match(const UnitTypeConfig& unit, int unitRank) const;

    // The lists of all filters one after the other, repeats kept.
    std::vector<UnitRole> GetRoles() const;
    std::vector<UnitRace> GetClasses() const;
    std::vector<UnitElement> GetColors() const;
    std::vector<Rarity> GetRarities() const;
    std::vector<const UnitTypeConfig*> GetUnits() const;

    // The largest bound among the filters, 0 when none has one.
    int GetMinRank() const;
    int GetMaxRank() const;

    bool IsSingleUnitFilter() const;

    /// The first filter that names exactly one unit, or null.
    const UnitFilterConfig* GetSingleUnitFilter() const;

    std::string GetDebugText() const;
};

}  // namespace grix
