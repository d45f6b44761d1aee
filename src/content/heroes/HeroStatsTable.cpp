/*
 * Reads stat tables by level, rank, or element and rarity, and settles what an index outside the
 * table gives. The single-level methods return one entry, the total methods sum from entry 0, and
 * the absolute ones keep just the flat half. With three entries, level 5 reads entry 2 as its
 * gain, while its total stops after adding entries 0 to 2.
 */
#include "content/heroes/HeroStatsTable.h"

#include <algorithm>

#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"

namespace grix {

HeroStatsChange HeroStatsTable::GetHeroStatChangeAtLevel(int levelAfter) const {
    return GetCapped(levelStats, std::max(0, levelAfter));
}

HeroStatsData HeroStatsTable::GetAbsoluteStatsChangeAtLevel(int levelAfter) const {
    return GetHeroStatChangeAtLevel(levelAfter).absolute;
}

HeroStatsChange HeroStatsTable::GetTotalHeroStatsChangeAtLevel(int level) const {
    HeroStatsChange total;
    // A negative level counts as 0, so the starting stats are still included.
    for (int i = 0; i <= std::max(0, level) && i < std::ssize(levelStats); ++i) {
        total.Add(levelStats[i]);
    }
    return total;
}

HeroStatsData HeroStatsTable::GetAbsoluteStatsDataAtLevel(int level) const {
    return GetTotalHeroStatsChangeAtLevel(level).absolute;
}

const HeroStatsData* UnitHeroStatIncreasesConfig::GetStatIncreasesAtRank(int unitRank) const {
    if (ranks.empty() || unitRank < 0) {
        return nullptr;
    }
    return unitRank < std::ssize(ranks) ? &ranks[unitRank] : &ranks.back();
}

const UnitHeroStatIncreasesConfig* UnitsHeroStatIncreasesConfig::GetStatIncreasesForUnit(UnitElement element,
                                                                                         Rarity rarity) const {
    const auto* byRarity = unitStatIncreases.Find(element);
    // An unknown element skips the rarity lookup, and either miss ends in the same log entry.
    const UnitHeroStatIncreasesConfig* increases = byRarity == nullptr ? nullptr : byRarity->Find(rarity);
    if (increases == nullptr) {
        GrixLogger::LogError("ERROR");
    }
    return increases;
}

}  // namespace grix
