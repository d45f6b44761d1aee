#pragma once

#include "content/heroes/HeroStatsData.h"
#include "progress/hero/HeroStatsWithBoosts.h"

namespace grix {

/// A hero's six stats at one level, as a battle starts from them.
struct HeroStats {
    /// 0 for a sum of contributions.
    int level = 0;
    HeroStatsData stats;
    /// Never written to a document.
    HeroStatsWithBoosts heroStatsWithBoosts;

    HeroStats() = default;
    HeroStats(int level, const HeroStatsData& stats);

    int health() const { return stats.health; }

    void Add(const HeroStatsData& added, BoostSourceType boostSourceType = BoostSourceType::None,
             const BoostValueWithDetailedSource& valueWithDetailedSource = {});

    void Describe(Archive& archive);
};

}  // namespace grix
