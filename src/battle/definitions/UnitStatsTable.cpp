/*
 * Adds to each base stat the gain that its own rate yields at the given level.
 */
#include "battle/definitions/UnitStatsTable.h"

namespace grix {

UnitStats UnitStatsTable::GetUnitStats(int level, const UnitStats& baseStats) const {
    UnitStats stats = baseStats;
    if (level < 0) {
        return stats;
    }

    // Adding 50 before the whole-number division rounds to the nearest point: at 30 hundredths,
    // level 5 gives (150 + 50) / 100 = 2, and level 3 gives 140 / 100 = 1. Level 0 gains nothing.
    const auto gain = [level](int hundredthsPerLevel) { return (level * hundredthsPerLevel + 50) / 100; };
    stats.growth += gain(growthHundredthsPerLevel);
    stats.spellPower += gain(spellPowerHundredthsPerLevel);
    stats.strength += gain(strengthHundredthsPerLevel);
    stats.strengthCeiling += gain(strengthCeilingHundredthsPerLevel);
    stats.large += gain(largeHundredthsPerLevel);
    stats.shape += gain(shapeHundredthsPerLevel);
    return stats;
}

void UnitStatsTable::Describe(Archive& archive) {
    GRIX_FIELDS(archive, growthHundredthsPerLevel, spellPowerHundredthsPerLevel, strengthHundredthsPerLevel,
                strengthCeilingHundredthsPerLevel, largeHundredthsPerLevel, shapeHundredthsPerLevel);
}

}  // namespace grix
