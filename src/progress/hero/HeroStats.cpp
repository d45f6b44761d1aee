/*
 * Holds a hero's plain stats beside a breakdown by source; Add feeds both, but a contribution of
 * source None reaches only the plain sum, because the breakdown skips it.
 */
#include "progress/hero/HeroStats.h"

#include "base/Archive.h"

namespace grix {

HeroStats::HeroStats(int level, const HeroStatsData& stats) : level(level), stats(stats) {
    heroStatsWithBoosts.SetBaseValues(stats);
}

void HeroStats::Add(const HeroStatsData& added, BoostSourceType boostSourceType,
                    const BoostValueWithDetailedSource& valueWithDetailedSource) {
    stats.Add(added);
    heroStatsWithBoosts.Add(added, 1, boostSourceType, valueWithDetailedSource);
}

void HeroStats::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level, stats);
}

}  // namespace grix
