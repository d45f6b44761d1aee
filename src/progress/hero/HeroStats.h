#pragma once

#include "content/heroes/HeroStatsData.h"

namespace grix {

/// A hero's six stats at one level, as a battle starts from them.
struct HeroStats {
    HeroStats() = default;
    HeroStats(int level, const HeroStatsData& stats) : level(level), stats(stats) {}

    int health() const { return stats.health; }

    void Describe(Archive& archive);

    int level = 0;
    HeroStatsData stats;
    // TODO(HeroStatsWithBoosts): the breakdown by source, and Add.
};

}  // namespace grix
