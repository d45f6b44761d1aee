/*
 * Decides whether a group of units meets count rules: the unit filters run over each unit with its
 * rank, and the number that pass is compared with the bounds. LineupFiltersConfig puts its
 * questions to its LineupFilterConfig entries, which leave the test of one unit to their
 * UnitFiltersConfig. Matching does not check that the bounds make sense, so a config should have
 * passed Validate first.
 */
#include "content/lineups/LineupFiltersConfig.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/ZTLogger.h"

namespace grix {

bool LineupFilterConfig::Validate(const GameConfig* gameConfig) const {
    // A max of 0 means no upper limit, so min 3 with max 0 is valid while min 3 with max 2 is not.
    // A negative max fails both tests.
    const bool validBounds = min >= 0 && (max == 0 || max >= min);
    return validBounds && unitFilters && unitFilters->Validate(gameConfig);
}

bool LineupFilterConfig::MatchesAllFilters(const UnitTypeConfig* unit, int rank) const {
    return unit != nullptr && unitFilters && unitFilters->Match(*unit, rank);
}

int LineupFilterConfig::GetNumMatches(const std::vector<const UnitTypeConfig*>& units,
                                      const std::vector<int>& ranks) const {
    int numMatches = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        // A null unit, or a filter without unitFilters, counts as no match. at() throws
        // std::out_of_range when `ranks` is the shorter list, a case that Match rules out before
        // it calls this.
        if (MatchesAllFilters(units[i], ranks.at(i))) {
            ++numMatches;
        }
    }
    return numMatches;
}

bool LineupFilterConfig::Match(const std::vector<const UnitTypeConfig*>& units, const std::vector<int>& ranks) const {
    if (units.size() != ranks.size()) {
        ZTLogger::LogError("LineupFilterConfig.MatchesFilter unit/progress mismatch");
        return false;
    }

    const int numMatches = GetNumMatches(units, ranks);
    // Both bounds 0 must be handled before the range test, which would accept any count. Here 4
    // matches among 5 units fail, whereas min 2 with max 0 would let them pass. An empty line-up
    // passes, since 0 equals 0.
    if (min < 1 && max < 1) {
        return numMatches == std::ssize(units);
    }
    return numMatches >= min && (max < 1 || numMatches <= max);
}

bool LineupFilterConfig::IsSingleUnitFilter() const {
    return GetSingleUnitFilter() != nullptr;
}

const UnitFilterConfig* LineupFilterConfig::GetSingleUnitFilter() const {
    return unitFilters ? unitFilters->GetSingleUnitFilter() : nullptr;
}

int LineupFilterConfig::GetMinRank() const {
    return unitFilters ? unitFilters->GetMinRank() : 0;
}

std::string LineupFilterConfig::GetDebugText() const {
    const std::string what = unitFilters ? unitFilters->GetDebugText() : "";
    if (min >= 1 && max >= 1) {
        const std::string count = min == max ? fmt::format("{}", min) : fmt::format("{}-{}", min, max);
        return count + " units must be " + what;
    }
    if (min >= 1) {
        return fmt::format("At least {} units must be {}", min, what);
    }
    if (max >= 1) {
        return fmt::format("At most {} units can be {}", max, what);
    }
    return "Units must be " + what;
}

bool LineupFiltersConfig::Validate(const GameConfig* gameConfig) const {
    // An empty list is invalid here, although MatchesFilter is true for any line-up when there are
    // no filters.
    return !lineupFilters.empty() &&
           std::ranges::all_of(lineupFilters, [&](const auto& filter) { return filter.Validate(gameConfig); });
}

int LineupFiltersConfig::GetNumFilters() const {
    return static_cast<int>(lineupFilters.size());
}

bool LineupFiltersConfig::MatchesAllFilters(const UnitTypeConfig* unit, int rank) const {
    return unit != nullptr &&
           std::ranges::all_of(lineupFilters, [&](const auto& filter) { return filter.MatchesAllFilters(unit, rank); });
}

bool LineupFiltersConfig::MatchesFilter(const std::vector<const UnitTypeConfig*>& units,
                                        const std::vector<int>& ranks) const {
    return std::ranges::all_of(lineupFilters, [&](const auto& filter) { return filter.Match(units, ranks); });
}

int LineupFiltersConfig::GetNumMatchingFilters(const std::vector<const UnitTypeConfig*>& units,
                                               const std::vector<int>& ranks) const {
    return static_cast<int>(
        std::ranges::count_if(lineupFilters, [&](const auto& filter) { return filter.Match(units, ranks); }));
}

bool LineupFiltersConfig::IsSingleUnitFilter() const {
    return GetSingleUnitFilter() != nullptr;
}

const UnitFilterConfig* LineupFiltersConfig::GetSingleUnitFilter() const {
    return lineupFilters.size() == 1 ? lineupFilters.front().GetSingleUnitFilter() : nullptr;
}

const UnitTypeConfig* LineupFiltersConfig::GetSingleUnitFilterUnit() const {
    const UnitFilterConfig* filter = GetSingleUnitFilter();
    // Relies on GetSingleUnitFilter giving only filters whose `units` list is present and not
    // empty.
    return filter != nullptr ? filter->units->front() : nullptr;
}

int LineupFiltersConfig::GetMinRank() const {
    int minRank = 0;
    for (const LineupFilterConfig& filter : lineupFilters) {
        // The strictest demand wins: minimum ranks of 2 and 5 give 5. Without filters the answer
        // is 0.
        minRank = std::max(minRank, filter.GetMinRank());
    }
    return minRank;
}

std::string LineupFiltersConfig::GetDebugText() const {
    std::string text;
    for (const LineupFilterConfig& filter : lineupFilters) {
        text += filter.GetDebugText() + "\n";
    }
    return text;
}

}  // namespace grix
