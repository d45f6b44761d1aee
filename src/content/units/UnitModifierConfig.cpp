/*
 * Adds up unit modifiers part by part, and answers which units a modifier concerns by asking its
 * optional filters.
 */
#include "content/units/UnitModifierConfig.h"

namespace grix {

namespace {

template <class Stats>
void AddIfPresent(std::optional<Stats>& stats, const std::optional<Stats>& other) {
    if (!other) {
        return;
    }
    // The sum needs a value to add to, so a missing part is created first; one missing on both
    // sides stays missing.
    if (!stats) {
        stats.emplace();
    }
    stats->Add(*other);
}

}  // namespace

void UnitModiferStats::Add(const UnitModiferStats& addStats) {
    AddIfPresent(stats, addStats.stats);
    AddIfPresent(spell, addStats.spell);
    AddIfPresent(attack, addStats.attack);
}

bool UnitModifierConfig::Match(const UnitTypeConfig& unit, int unitRank) const {
    return !unitFilters || unitFilters->Match(unit, unitRank);
}

// An empty list does not mean that nothing matches: without filters, Match accepts every unit.
std::vector<const UnitTypeConfig*> UnitModifierConfig::GetUnits() const {
    return unitFilters ? unitFilters->GetUnits() : std::vector<const UnitTypeConfig*>();
}

}  // namespace grix
