/*
 * Builds, for a unit or for the hero, a map from each stat to its value without buffs, its value
 * with buffs and a list of rows that say where the value comes from. The factories gather the
 * boosts, encounter modifiers and equipment first, then walk over the stat enum and fill in one
 * entry at a time. A result holds either unit stats or hero stats, and the other map stays unset.
 * The rows explain the values but are not summed to get them, so a new source has to be added both
 * to the calculation and to the rows. The comparison methods at the end take two such results and
 * report what differs.
 */
#include "ui/collection/StatsWithContributions.h"

#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "battle/definitions/UnitType.h"
#include "content/GameMode.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/hero/HeroStats.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

namespace {

/// The unit's own icon for its rank's row. It loads with the units, which stay loaded: the screen keeps its breakdown
/// after the tooltip closes and lets go of the tooltip's own group, and shows that breakdown again on the next tap.
const Node* UnitIcon(const UnitTypeConfig& type) {
    const UnitType* asset = type.GetUnitAsset();
    // Null here leads to a rank row without a picture, whose name then starts at the row's edge.
    if (asset == nullptr || !asset->unitIcon.HasReference()) {
        return nullptr;
    }
    return GrixAssets::LoadBlueprint(asset->unitIcon, GrixAssets::GroupFor(false));
}

template <class Key>
const StatWithContributions* Find(const std::optional<OrderedMap<Key, StatWithContributions>>& stats, Key key) {
    // An unset map and a missing key both give null, so asking a unit's result for a hero stat is
    // allowed. The pointer leads into the map and is good only as long as the result that holds it
    // is unchanged.
    if (!stats) {
        return nullptr;
    }
    const auto found = stats->find(key);
    return found != stats->end() ? &found->second : nullptr;
}

/// The display name of a catalogue item with the number that it names filled in; empty without the item.
std::string NameWithNumber(const Item* item, std::string_view parameter, int value) {
    if (item == nullptr) {
        return {};
    }
    // The display name is already localised text with a named placeholder, and only that
    // placeholder is filled in here.
    return LocalizationUtil::StringProxyPreLocalized(item->GetDisplayName(nullptr)).Replace(parameter, value);
}

/// The rows of one hero stat for what the hero's equipment adds and for each boost that changes it.
void AddEquipmentAndBuffRows(StatWithContributions& stat, HeroStatsData::HeroStat heroStat, const Item* equipmentItem,
                             const UserProgressionData& userProgressionData, const HeroStatsChange& equipment,
                             const BuffsProgressionData::Buffs& buffs, const Universe& universe) {
    const int equipmentFixed = equipment.absolute.GetStatValue(heroStat);
    const int equipmentPercentage = equipment.percentage.GetStatValue(heroStat);
    // All the equipment shares one row per stat. Equipment that adds 30 flat and 0 percent gives a
    // row with "+30"; without a positive amount of either kind there is no row.
    if (equipmentPercentage > 0 || equipmentFixed >= 1) {
        stat.contributions.push_back(
            {.statContributionVisualizationItem = equipmentItem,
             .statContributionName = NameWithNumber(equipmentItem, "equipment_level",
                                                    userProgressionData.items.GetTotalHeroGearLevel(false)),
             .fixedChangeValue = equipmentFixed,
             .percentageChangeValue = equipmentPercentage});
    }
    for (const BuffConfig* buff : buffs) {
        // Entries without an effect have nothing to list and are left out.
        if (buff == nullptr || !buff->buffEffect) {
            continue;
        }
        const HeroStatsChange& change = buff->buffEffect->heroBuffEffect.statChange;
        const int fixed = change.absolute.GetStatValue(heroStat);
        const int percentage = change.percentage.GetStatValue(heroStat);
        // The row appears if either part is at least 1, so a boost of 0 flat and 10 percent is
        // listed, while one that leaves this stat alone or lowers it is not.
        if (fixed < 1 && percentage < 1) {
            continue;
        }
        const Item* item = universe.GetItem(buff->visualId);
        // A boost whose look the catalogue lacks still says what it is.
        stat.contributions.push_back({.statContributionVisualizationItem = item,
                                      .statContributionName = item != nullptr
                                                                  ? item->GetDisplayName(nullptr)
                                                                  : LocalizationUtil::GetString("ui/stat_boost"),
                                      .isBuff = true,
                                      .fixedChangeValue = fixed,
                                      .percentageChangeValue = percentage});
    }
}

/// The hero stat's entry of the result, shown as the menus show the stat, where they do.
StatWithContributions& HeroStatRow(StatsWithContributions& result, HeroStatsData::HeroStat heroStat,
                                   const MenuSetup& menuSetup) {
    // The index operator creates the entry when it is absent. The caller must have set the
    // heroStats map beforehand, and finishes with the returned reference before asking for the
    // next stat.
    StatWithContributions& stat = (*result.heroStats)[heroStat];
    // The lookup reports an unknown stat by throwing. Catching that here keeps the stat's values
    // in the result, with statInfo unset; HeroStatsPanel skips such a stat when it writes its
    // rows.
    try {
        stat.statInfo = menuSetup.GetHeroStatDisplayable(heroStat);
    } catch (const std::out_of_range&) {
        // A stat that the menus do not show keeps no display.
    }
    return stat;
}

/// The row of what one of the encounter's modifiers adds to the stat, where it adds anything.
void AddEncounterRow(StatWithContributions& stat, const Item* encounterItem, int value) {
    // A modifier that adds nothing to this stat, or lowers it, gets no row. The amount is passed
    // as a flat change and marked as a buff, which also selects the buff row design in the
    // tooltip.
    if (value > 0) {
        stat.contributions.push_back(
            {.statContributionVisualizationItem = encounterItem,
             .statContributionName = encounterItem != nullptr ? encounterItem->GetDisplayName(nullptr) : "",
             .isBuff = true,
             .fixedChangeValue = value});
    }
}

}  // namespace

const StatWithContributions* StatsWithContributions::GetStat(HeroStatsData::HeroStat heroStat) const {
    return Find(heroStats, heroStat);
}

const StatWithContributions* StatsWithContributions::GetStat(UnitStatType unitStatType) const {
    return Find(unitStats, unitStatType);
}

StatsWithContributions StatsWithContributions::CreateUnitStatsWithContributions(
    const UnitConfig& unit, const Encounter* encounter, DateTime serverTime,
    const UserProgressionData& userProgressionData, const MenuSetup& menuSetup, const Universe& universe) {
    // Which boosts count depends on the game mode, and without an encounter the campaign's boosts
    // are used.
    const GameMode gameMode = encounter != nullptr ? encounter->GetGameMode() : GameMode::Campaign;
    const auto buffs = userProgressionData.buffs.GetAvailableBuffs(nullptr, gameMode, serverTime);
    // Idols are left out of the base so that the rank row can show the unit's own value; their
    // share is added back stat by stat below.
    const UnitStats base = UnitCalculator::GetStatsWithoutIdolsAndBuffs(unit, UnitForm::Column);
    const UnitTypeConfig& type = unit.Type();
    // The pointers lead into the encounter's own list, which outlives this call, so nothing is
    // copied.
    std::vector<const UnitModifierConfig*> modifiers;
    if (encounter != nullptr) {
        for (const UnitModifierConfig& modifier : encounter->unitModifiers) {
            // Modifiers can be limited to certain units, so those that do not match this type and
            // rank are dropped once, before the loop over the stats.
            if (modifier.Match(type, unit.rank)) {
                modifiers.push_back(&modifier);
            }
        }
    }
    const Node* unitIcon = UnitIcon(type);
    // Both the modifier's stats and the value inside them are optional; a missing one counts as 0,
    // which the callers below treat as no row.
    const auto added = [](const std::optional<UnitModiferStats>& stats, UnitStatType statType) {
        return stats && stats->stats ? stats->stats->GetStat(statType) : 0;
    };
    const StandardItems* standardItems = universe.standardItems;
    const Item* encounterItem = standardItems != nullptr ? standardItems->statBuffItemEncounter : nullptr;

    StatsWithContributions result{.unitStats = OrderedMap<UnitStatType, StatWithContributions>{}};
    for (const UnitStatType statType : EnumValues<UnitStatType>()) {
        StatWithContributions& stat = (*result.unitStats)[statType];
        if (const DisplayableStat* info = menuSetup.GetUnitStat(statType)) {
            stat.statInfo = *info;
        }
        stat.valueWithoutBuffs = base.GetStat(statType);
        // The unit's additive stats make up the whole gap between the two values: a base of 100
        // with 20 added starts as 100 and 120.
        stat.valueWithBuffs = stat.valueWithoutBuffs + unit.additiveStats.GetStat(statType);

        StringReplaceParameters rank;
        rank.AddParameter("rank", unit.rank);
        // Added before the idol loop on purpose, because valueWithoutBuffs grows there: the rank
        // row has to show 100, not 100 plus the idols.
        stat.contributions.push_back(
            {.fallbackIcon = unitIcon,
             .statContributionName = LocalizationUtil::GetString("term:ui/creature_rank", rank),
             .fixedValue = stat.valueWithoutBuffs});
        for (const ItemConfig* idol : unit.idols) {
            if (idol == nullptr || !idol->idol || !idol->idol->unitModifier) {
                continue;
            }
            const int idolStat = added(idol->idol->unitModifier->addStats, statType);
            if (idolStat >= 1) {
                stat.contributions.push_back({.statContributionVisualizationItem = idol->GetItemAsset(),
                                              .statContributionName = idol->GetDisplayName(),
                                              .fixedChangeValue = idolStat});
                // An idol belongs to the unit and is not a temporary boost, so it raises both
                // values and leaves their gap alone. From 100 and 120, an idol of 15 gives 115 and
                // 135, and the tooltip still marks 20 as the buffs' share.
                stat.valueWithoutBuffs += idolStat;
                stat.valueWithBuffs += idolStat;
            }
        }
        for (const UnitModifierConfig* modifier : modifiers) {
            // From here on rows are only listed and the two values stay as they are, since
            // additiveStats has already supplied the buffed part.
            AddEncounterRow(stat, encounterItem, added(modifier->addStats, statType));
        }
        for (const BuffConfig* buff : buffs) {
            // An empty entry or a boost without an effect ends up as 0 and so gives no row.
            const std::optional<UnitStats> buffStats =
                buff != nullptr && buff->buffEffect ? buff->buffEffect->GetTotalUnitAddStats() : std::nullopt;
            const int buffStat = buffStats ? buffStats->GetStat(statType) : 0;
            if (buffStat >= 1) {
                const Item* item = universe.GetItem(buff->visualId);
                stat.contributions.push_back(
                    {.statContributionVisualizationItem = item,
                     .statContributionName = item != nullptr ? item->GetDisplayName(nullptr) : "",
                     .isBuff = true,
                     .fixedChangeValue = buffStat});
            }
        }
    }
    return result;
}

StatsWithContributions StatsWithContributions::CreateHeroContributionStatsWithContribution(
    const UnitConfig& unit, DateTime serverTime, const Encounter* encounter,
    const UserProgressionData& userProgressionData, const MenuSetup& menuSetup, const Universe& universe) {
    const GameMode gameMode = encounter != nullptr ? encounter->GetGameMode() : GameMode::Campaign;
    const auto buffs = userProgressionData.buffs.GetAvailableBuffs(nullptr, gameMode, serverTime);
    const UnitTypeConfig& type = unit.Type();
    // Copies and not pointers, as the calculator takes a vector of modifiers by value type.
    std::vector<UnitModifierConfig> modifiers;
    if (encounter != nullptr) {
        for (const UnitModifierConfig& modifier : encounter->unitModifiers) {
            if (modifier.Match(type, unit.rank)) {
                modifiers.push_back(modifier);
            }
        }
    }
    const HeroStatsChange equipment = userProgressionData.hero.GetEquipmentStats();
    // The base is what this one unit gives the hero, not the hero's own stats.
    const HeroStats base = UnitConfigExtension::GetHeroStatsContributions(unit);
    HeroStats final = HeroStatCalculator::AddEquipmentAndBuffs(base, equipment, buffs);
    // The encounter's share is added after equipment and boosts, so it is not part of the base
    // that those two work on.
    final.stats.Add(HeroStatCalculator::GetTeamHeroStatsWithUnitModifiers(modifiers).stats);

    const StandardItems* standardItems = universe.standardItems;
    const Item* equipmentItem = standardItems != nullptr ? standardItems->statBuffItemEquipmentLevel : nullptr;
    const Item* encounterItem = standardItems != nullptr ? standardItems->statBuffItemEncounter : nullptr;
    const Node* unitIcon = UnitIcon(type);

    StatsWithContributions result{.heroStats = OrderedMap<HeroStatsData::HeroStat, StatWithContributions>{}};
    for (const HeroStatsData::HeroStat heroStat : EnumValues<HeroStatsData::HeroStat>()) {
        StatWithContributions& stat = HeroStatRow(result, heroStat, menuSetup);
        // Equipment counts on the buffed side here, unlike in HeroStatsWithRows, where the value
        // without buffs already includes it.
        stat.valueWithoutBuffs = base.stats.GetStatValue(heroStat);
        stat.valueWithBuffs = final.stats.GetStatValue(heroStat);

        StringReplaceParameters rank;
        rank.AddParameter("rank", unit.rank);
        stat.contributions.push_back(
            {.fallbackIcon = unitIcon,
             .statContributionName = LocalizationUtil::GetString("term:ui/creature_rank", rank),
             .fixedValue = stat.valueWithoutBuffs});
        for (const ItemConfig* idol : unit.idols) {
            // Each link of this chain can be absent, and the tests run from the outside in so that
            // nothing unset is read.
            if (idol == nullptr || !idol->idol || !idol->idol->unitModifier || !idol->idol->unitModifier->addStats ||
                !idol->idol->unitModifier->addStats->stats) {
                continue;
            }
            stat.contributions.push_back(
                {.statContributionVisualizationItem = idol->GetItemAsset(),
                 .statContributionName = idol->GetDisplayName(),
                 .fixedChangeValue = idol->idol->unitModifier->addStats->stats->heroStats.GetStatValue(heroStat)});
        }
        AddEquipmentAndBuffRows(stat, heroStat, equipmentItem, userProgressionData, equipment, buffs, universe);
        for (const UnitModifierConfig& modifier : modifiers) {
            // The calculator is asked again with a single modifier, because the total above cannot
            // be split into one row per modifier.
            const int value =
                HeroStatCalculator::GetTeamHeroStatsWithUnitModifiers({modifier}).stats.GetStatValue(heroStat);
            AddEncounterRow(stat, encounterItem, value);
        }
    }
    return result;
}

namespace {

/// The hero's stats with their rows; `withBuffs` gives the final values.
StatsWithContributions HeroStatsWithRows(const HeroStats& withBuffs, const std::vector<UnitConfig>& lineup,
                                         const std::vector<UnitModifierConfig>* unitModifiers, DateTime serverTime,
                                         const UserProgressionData& userProgressionData, const MenuSetup& menuSetup,
                                         const Universe& universe) {
    const HeroProgressionData& hero = userProgressionData.hero;
    const auto buffs = userProgressionData.buffs.GetAvailableBuffs(nullptr, GameMode::Campaign, serverTime);
    // Both versions are needed: the one without equipment fills the hero level row, the one with
    // it is the value before buffs. With 200 from the level and 30 from equipment,
    // valueWithoutBuffs is 230 and the rows read "200" and "+30"; a final value of 260 then leaves
    // 30 as the buffs' share.
    const HeroStats withoutEquipment = hero.GetHeroStatsWithoutEquipment();
    const HeroStats withEquipment = hero.GetHeroStatsIncludingEquipment();
    const HeroStatsChange equipment = hero.GetEquipmentStats();
    const StandardItems* standardItems = universe.standardItems;
    const Item* heroLevelItem = standardItems != nullptr ? standardItems->statBuffItemHeroLevel : nullptr;
    const Item* equipmentItem = standardItems != nullptr ? standardItems->statBuffItemEquipmentLevel : nullptr;
    const Item* encounterItem = standardItems != nullptr ? standardItems->statBuffItemEncounter : nullptr;
    // The name is the same for every stat, so it is made once, outside the loop.
    const std::string heroLevelName = NameWithNumber(heroLevelItem, "hero_level", withoutEquipment.level);

    StatsWithContributions result{.heroStats = OrderedMap<HeroStatsData::HeroStat, StatWithContributions>{}};
    for (const HeroStatsData::HeroStat heroStat : EnumValues<HeroStatsData::HeroStat>()) {
        StatWithContributions& stat = HeroStatRow(result, heroStat, menuSetup);
        stat.valueWithoutBuffs = withEquipment.stats.GetStatValue(heroStat);
        // The final value comes ready-made from the caller, since only the caller knows whether a
        // line-up and a location take part.
        stat.valueWithBuffs = withBuffs.stats.GetStatValue(heroStat);
        stat.contributions.push_back({.statContributionVisualizationItem = heroLevelItem,
                                      .statContributionName = heroLevelName,
                                      .fixedValue = withoutEquipment.stats.GetStatValue(heroStat)});
        AddEquipmentAndBuffRows(stat, heroStat, equipmentItem, userProgressionData, equipment, buffs, universe);
        // Null means that no encounter rows are wanted at all; an empty list has the same result
        // by running the loop zero times.
        if (unitModifiers == nullptr) {
            continue;
        }
        for (const UnitModifierConfig& modifier : *unitModifiers) {
            // Starts from empty stats for each modifier, so that the value read afterwards is that
            // modifier's share alone. The line-up is passed along because the share depends on the
            // units in it.
            HeroStats added;
            HeroProgressionData::AddUnitModifiersFromLineupToHeroStats(added, lineup, {modifier});
            const int value = added.stats.GetStatValue(heroStat);
            AddEncounterRow(stat, encounterItem, value);
        }
    }
    return result;
}

}  // namespace

StatsWithContributions StatsWithContributions::CreateForZozaz(DateTime serverTime,
                                                              const UserProgressionData& userProgressionData,
                                                              const MenuSetup& menuSetup, const Universe& universe) {
    const auto buffs = userProgressionData.buffs.GetAvailableBuffs(nullptr, GameMode::Campaign, serverTime);
    // The empty braces stand for no units, so the result covers the hero with equipment and boosts
    // only.
    const HeroStats withBuffs = userProgressionData.hero.GetHeroStatsIncludingBuffsEquipmentUnits(buffs, {});
    return HeroStatsWithRows(withBuffs, {}, nullptr, serverTime, userProgressionData, menuSetup, universe);
}

StatsWithContributions StatsWithContributions::CreateForZozazWithLineupAndLocation(
    const std::vector<UnitConfig>& lineup, const LocationConfig* location, DateTime serverTime,
    const UserProgressionData& userProgressionData, const MenuSetup& menuSetup, const Universe& universe,
    const Encounter* encounter) {
    // Gives the reference below something lasting to bind to when there is no encounter, and
    // spares a copy of the list when there is one.
    static const std::vector<UnitModifierConfig> kNoModifiers;
    const std::vector<UnitModifierConfig>& modifiers = encounter != nullptr ? encounter->unitModifiers : kNoModifiers;
    // This overload takes the location and works out the boosts itself, where CreateForZozaz hands
    // over a list of them.
    const HeroStats withBuffs =
        userProgressionData.hero.GetHeroStatsIncludingBuffsEquipmentUnits(location, lineup, modifiers);
    return HeroStatsWithRows(withBuffs, lineup, &modifiers, serverTime, userProgressionData, menuSetup, universe);
}

OrderedMap<HeroStatsData::HeroStat, int> StatsWithContributions::GetChangedHeroStats(
    const StatsWithContributions* oldStats, const StatsWithContributions& newStats) {
    OrderedMap<HeroStatsData::HeroStat, int> changes;
    // Without earlier stats the map stays empty, so the first showing of a panel raises no popups.
    if (oldStats == nullptr || !newStats.heroStats) {
        return changes;
    }
    for (const auto& [stat, value] : *newStats.heroStats) {
        const StatWithContributions* old = oldStats->GetStat(stat);
        // The change is taken between the values with buffs: from 260 to 245 gives -15. A stat
        // that the old result lacks counts from 0, and an unchanged stat stays in the map with 0,
        // which the reader has to skip.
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
        // Either value can mark a stat as changed: going from 100 and 120 to 110 and 120 counts,
        // although the final value is the same. A stat that the old result lacks counts as well.
        if (old == nullptr || old->valueWithoutBuffs != value.valueWithoutBuffs ||
            old->valueWithBuffs != value.valueWithBuffs) {
            changed.insert(stat);
        }
    }
    return changed;
}

}  // namespace grix
