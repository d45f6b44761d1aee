#pragma once

#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/heroes/HeroStatsData.h"
#include "content/units/UnitElement.h"

namespace grix {

/// What the hero gains on each level, of the player or of the gear. Owned by the content.
struct HeroStatsTable {
    /// Entry 0 is the starting stats, entry L the gain on reaching level L.
    std::vector<HeroStatsChange> levelStats;

    /// A level past the table reads its last entry; an empty table gives no gain.
    HeroStatsChange GetHeroStatChangeAtLevel(int levelAfter) const;
    HeroStatsData GetAbsoluteStatsChangeAtLevel(int levelAfter) const;

    /// The starting stats and every gain up to the level.
    HeroStatsChange GetTotalHeroStatsChangeAtLevel(int level) const;
    HeroStatsData GetAbsoluteStatsDataAtLevel(int level) const;
};

/// What a creature in the line-up adds to the hero, by its rank.
struct UnitHeroStatIncreasesConfig {
    std::vector<HeroStatsData> ranks;

    /// Null for an empty table or a negative rank.
    const HeroStatsData* GetStatIncreasesAtRank(int unitRank) const;
};

struct UnitsHeroStatIncreasesConfig {
    OrderedMap<UnitElement, OrderedMap<Rarity, UnitHeroStatIncreasesConfig>> unitStatIncreases;

    /// Logs a miss and gives null.
    const UnitHeroStatIncreasesConfig* GetStatIncreasesForUnit(UnitElement element, Rarity rarity) const;
};

}  // namespace grix
