#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/heroes/HeroStatsData.h"
#include "content/units/UnitEnums.h"
#include "engine/scene/SceneFwd.h"
#include "ui/framework/MenuSetupRecords.h"

namespace grix {

class DateTime;
class MenuSetup;
class UserProgressionData;
struct Encounter;
struct Item;
struct LocationConfig;
struct UnitConfig;
struct Universe;

/// One row of a stat's breakdown: where a part of the stat comes from, and how much it gives.
struct StatContributionVisual {
    /// Gives the row's icon; without one, `fallbackIcon` is shown.
    const Item* statContributionVisualizationItem = nullptr;
    const Node* fallbackIcon = nullptr;
    std::string statContributionName;
    bool isBuff = false;
    int fixedValue = 0;
    int fixedChangeValue = 0;
    int percentageChangeValue = 0;
};

/// One stat with its final value and the rows it is made of, in the order they were added.
struct StatWithContributions {
    /// None for the stats that are not shown.
    std::optional<DisplayableStat> statInfo;
    int valueWithoutBuffs = 0;
    int valueWithBuffs = 0;
    std::vector<StatContributionVisual> contributions;
};

/// The stats of the hero or of a unit with their breakdowns, built afresh on every refresh of a screen. One of the
/// two maps is filled.
struct StatsWithContributions {
    std::optional<OrderedMap<HeroStatsData::HeroStat, StatWithContributions>> heroStats;
    std::optional<OrderedMap<UnitStatType, StatWithContributions>> unitStats;

    /// Null when the breakdown has no such stat.
    const StatWithContributions* GetStat(HeroStatsData::HeroStat heroStat) const;
    const StatWithContributions* GetStat(UnitStatType unitStatType) const;

    /// The unit's own stats for its profile: its rank's base, its idols, the encounter's modifiers that match it and
    /// the buffs of the encounter's mode (the campaign's without one).
    static StatsWithContributions CreateUnitStatsWithContributions(const UnitConfig& unit, const Encounter* encounter,
                                                                   DateTime serverTime,
                                                                   const UserProgressionData& userProgressionData,
                                                                   const MenuSetup& menuSetup,
                                                                   const Universe& universe);

    /// What a unit adds to the hero, for its profile: its rank's share, each idol's, the gear's, the boosts of the
    /// encounter's mode (the campaign's without one) and the encounter's modifiers that match it.
    static StatsWithContributions CreateHeroContributionStatsWithContribution(
        const UnitConfig& unit, DateTime serverTime, const Encounter* encounter,
        const UserProgressionData& userProgressionData, const MenuSetup& menuSetup, const Universe& universe);

    /// The hero's stats for the hero profile: the hero level's, the gear's and the campaign's boosts.
    static StatsWithContributions CreateForZozaz(DateTime serverTime, const UserProgressionData& userProgressionData,
                                                 const MenuSetup& menuSetup, const Universe& universe);
    /// The hero's stats for a battle at that location with that line-up, whose units and the encounter's modifiers
    /// add to them; the boost rows are still the campaign's. The encounter may be null.
    static StatsWithContributions CreateForZozazWithLineupAndLocation(
        const std::vector<UnitConfig>& lineup, const LocationConfig* location, DateTime serverTime,
        const UserProgressionData& userProgressionData, const MenuSetup& menuSetup, const Universe& universe,
        const Encounter* encounter);

    /// Each hero stat of `newStats` with how much its final value grew since `oldStats`, 0 included; empty without
    /// an old breakdown.
    static OrderedMap<HeroStatsData::HeroStat, int> GetChangedHeroStats(const StatsWithContributions* oldStats,
                                                                        const StatsWithContributions& newStats);
    /// The unit stats of `newStats` that differ from those of `oldStats` or that it lacks; empty without an old
    /// breakdown.
    static std::set<UnitStatType> GetChangedUnitStats(const StatsWithContributions* oldStats,
                                                      const StatsWithContributions& newStats);
};

}  // namespace grix
