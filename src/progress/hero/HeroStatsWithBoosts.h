#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace grix {

struct BuffConfig;
struct HeroStatsData;

/// Where a boost of a stat comes from, as the stat-details tooltip groups them.
GRIX_ENUM(BoostSourceType, None, Guild, Pvp, SunIdol, MoonIdol, Encounter, Unit, Equipment, Lineup, Item, Accumulated);

/// A boost that names the unit or the item behind it.
struct BoostValueWithDetailedSource {
    int value = 0;
    std::string unitId;
    std::string itemId;

    bool IsValid() const { return !unitId.empty() || !itemId.empty(); }
};

/// One kind of boost of one stat, summed by source.
struct BoostValues {
    OrderedMap<BoostSourceType, int> values;
    OrderedMap<BoostSourceType, std::vector<BoostValueWithDetailedSource>> valuesWithDetailedSource;
    /// The sum of `values`.
    int accumulatedValue = 0;

    /// A value of 0 leaves no trace.
    void AddValue(int value, BoostSourceType source, const BoostValueWithDetailedSource& detail = {});
    int GetBoostValue(BoostSourceType source) const { return values.GetOr(source); }
    /// Null when no boost of that source named anything.
    const std::vector<BoostValueWithDetailedSource>* GetDetailedSources(BoostSourceType source) const;
    bool hasValues() const { return !values.empty(); }
    void Reset() { *this = {}; }

private:
    void AddValueToValues(int value, BoostSourceType source);
    void AddDetailedValue(int value, BoostSourceType source, BoostValueWithDetailedSource detail);
};

/// One stat taken apart, so that a view can explain the number.
struct StatWithBoosts {
    int baseValue = 0;
    /// Added before the percentage.
    BoostValues baseModifiers;
    BoostValues percentageModifiers;
    /// Added after the percentage.
    BoostValues absoluteModifiers;

    void AddBaseModifier(int value, BoostSourceType source, const BoostValueWithDetailedSource& detail = {});
    void AddBuff(int buffPercentage, int boostFromBuff, BoostSourceType source,
                 const BoostValueWithDetailedSource& detail = {});
    bool IsBoosted() const;
    int GetBoostedValue() const;
    int GetFinalBoostAmount() const { return GetBoostedValue() - baseValue; }
    void Reset() { *this = {}; }
};

/// The hero's six stats taken apart. Part of HeroStats.
struct HeroStatsWithBoosts {
    StatWithBoosts healthWithBoosts;
    StatWithBoosts maxManaWithBoosts;
    StatWithBoosts spellPowerWithBoosts;
    StatWithBoosts wallPowerWithBoosts;
    StatWithBoosts colorBombPowerWithBoosts;
    StatWithBoosts potencyWithBoosts;

    void SetBaseValues(const HeroStatsData& stats);
    /// The source None is not recorded.
    void Add(const HeroStatsData& stats, int multiplier, BoostSourceType boostSourceType,
             const BoostValueWithDetailedSource& valueWithDetailedSource = {});
    void AddAbsoluteEquipment(const HeroStatsData& stats) { Add(stats, 1, BoostSourceType::Equipment); }
    void AddAbsoluteUnitModifier(const HeroStatsData& stats) { Add(stats, 1, BoostSourceType::Unit); }
    void AddBuff(const BuffConfig& buff);
};

}  // namespace grix
