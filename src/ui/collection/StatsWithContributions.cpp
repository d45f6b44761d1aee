#include "ui/collection/StatsWithContributions.h"

namespace grix {

namespace {

template <class Key>
const StatWithContributions* Find(const std::optional<OrderedMap<Key, StatWithContributions>>& stats, Key key) {
    if (!stats) {
        return nullptr;
    }
    const auto found = stats->find(key);
    return found != stats->end() ? &found->second : nullptr;
}

}  // namespace

const StatWithContributions* StatsWithContributions::GetStat(HeroStatsData::HeroStat heroStat) const {
    return Find(heroStats, heroStat);
}

const StatWithContributions* StatsWithContributions::GetStat(UnitStatType unitStatType) const {
    return Find(unitStats, unitStatType);
}

OrderedMap<HeroStatsData::HeroStat, int> StatsWithContributions::GetChangedHeroStats(
    const StatsWithContributions* oldStats, const StatsWithContributions& newStats) {
    OrderedMap<HeroStatsData::HeroStat, int> changes;
    if (oldStats == nullptr || !newStats.heroStats) {
        return changes;
    }
    for (const auto& [stat, value] : *newStats.heroStats) {
        const StatWithContributions* old = oldStats->GetStat(stat);
        changes[stat] = value.valueWithBuffs - (old != nullptr ? old->valueWithBuffs : 0);
    }
    return changes;
}

std::set<UnitStatType> StatsWithContributions::GetChangedUnitStats(const StatsWithContributions* oldStats,
                                                                   const StatsWithContributions& newStats) {
    std::set<UnitStatType> changed;
    if (oldStats == nullptr || !newStats.unitStats) {
        return changed;
    }
    for (const auto& [stat, value] : *newStats.unitStats) {
        const StatWithContributions* old = oldStats->GetStat(stat);
        if (old == nullptr || old->valueWithoutBuffs != value.valueWithoutBuffs ||
            old->valueWithBuffs != value.valueWithBuffs) {
            changed.insert(stat);
        }
    }
    return changed;
}

}  // namespace grix
