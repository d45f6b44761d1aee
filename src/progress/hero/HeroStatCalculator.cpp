/*
 * Builds stat totals by passing a HeroStats through a fixed chain: flat gear, then line-up, then
 * buffs and percentages. Many of the functions only fill in empty lists or look up tables, and end
 * either in the team overload that takes ready-made stats or in AddEquipmentAndBuffs, which has no
 * line-up step. A HeroStats carries a running total in `stats` and a breakdown in
 * `heroStatsWithBoosts`, and the steps have to keep both in view. Unit modifiers stand outside the
 * chain: their sums are returned for the caller to add. Nothing is remembered between calls.
 */
#include "progress/hero/HeroStatCalculator.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {
namespace HeroStatCalculator {

namespace {

HeroStatsChange GetEquipmentStats(const GameConfig& gameConfig, int equipmentLevel) {
    return gameConfig.equipmentStatsTable->GetTotalHeroStatsChangeAtLevel(equipmentLevel);
}

}  // namespace

// Integer division cuts towards zero, so 99 is first added in the number's own direction. 100
// gives 1, 101 gives 2, -101 gives -2, and 0 stays 0.
int RoundPercentageCeil(int number) {
    return (number >= 0 ? number + 99 : number - 99) / 100;
}

// The product is formed as an int before the division, so base times percentage must fit in one:
// at 100 percent the base can be about 21 million.
int ApplyPercentage(int baseValue, int bonusPercentage) {
    return RoundPercentageCeil(baseValue * bonusPercentage);
}

// The percentage is taken of the base alone and never of the flat bonus. A base of 205 with 15
// percent and 10 flat gives 205 + 10 + 31 = 246, as 30.75 is rounded up.
int GetHeroStat(int baseValue, int bonusPercentage, int bonusAbsolute) {
    return baseValue + bonusAbsolute + ApplyPercentage(baseValue, bonusPercentage);
}

void AddBonusStats(HeroStatsData& baseStats, const HeroStatsChange& bonus) {
    // Bonuses reach only the stats listed here, so a new stat has to be added to this list as
    // well. Each one is calculated from its own old value, so their order does not matter.
    for (const auto stat : {&HeroStatsData::health, &HeroStatsData::maxMana, &HeroStatsData::spellPower,
                            &HeroStatsData::wallPower, &HeroStatsData::colorBombPower, &HeroStatsData::potency}) {
        baseStats.*stat = GetHeroStat(baseStats.*stat, bonus.percentage.*stat, bonus.absolute.*stat);
    }
}

HeroStats GetHeroStatsWithoutEquipment(const GameConfig& gameConfig, int heroLevel) {
    return {heroLevel, gameConfig.heroStatsTable->GetAbsoluteStatsDataAtLevel(heroLevel)};
}

HeroStats GetHeroStatsWithEquipment(const GameConfig& gameConfig, int heroLevel, int equipmentLevel) {
    return GetTeamHeroStatsWithEquipment({}, heroLevel, equipmentLevel, gameConfig);
}

// The given stats replace the table's, and `heroLevel` is only carried into the result.
HeroStats GetHeroStatsWithEquipment(const GameConfig& gameConfig, int heroLevel, int equipmentLevel,
                                    const HeroStatsData& heroStatsData) {
    return AddEquipmentAndBuffs({heroLevel, heroStatsData}, GetEquipmentStats(gameConfig, equipmentLevel), {});
}

HeroStats GetTeamHeroStatsWithEquipment(const std::vector<UnitConfig>& lineup, int heroLevel, int equipmentLevel,
                                        const GameConfig& gameConfig) {
    return GetTeamHeroStatsWithEquipmentAndBuffs(lineup, heroLevel, equipmentLevel, {}, gameConfig);
}

// Looks up the level's and the gear's stats, then calls the overload below, which takes the buffs
// first and the line-up second.
HeroStats GetTeamHeroStatsWithEquipmentAndBuffs(const std::vector<UnitConfig>& lineup, int heroLevel,
                                                int equipmentLevel, const std::vector<const BuffConfig*>& buffs,
                                                const GameConfig& gameConfig) {
    return GetTeamHeroStatsWithEquipmentAndBuffs(buffs, lineup,
                                                 gameConfig.heroStatsTable->GetAbsoluteStatsDataAtLevel(heroLevel),
                                                 GetEquipmentStats(gameConfig, equipmentLevel), heroLevel);
}

// The order decides the result, because AddLast takes its percentages of everything added so far.
// Level 1000, gear 100 and units 400 make 1500; gear of 5 percent and a buff of 10 percent with 50
// flat then give 1500 + 225 + 50 = 1775.
HeroStats GetTeamHeroStatsWithEquipmentAndBuffs(const std::vector<const BuffConfig*>& buffs,
                                                const std::vector<UnitConfig>& playerUnits,
                                                const HeroStatsData& heroLevelStats,
                                                const HeroStatsChange& equipmentStats, int heroLevel) {
    HeroStats heroStats(heroLevel, heroLevelStats);
    AddAbsoluteEquipment(heroStats, equipmentStats.absolute);
    AddLineupBoosts(heroStats, playerUnits);
    AddLast(heroStats, buffs, equipmentStats.percentage);
    return heroStats;
}

// Empty when the unit is null or has no increases at its rank. The hero level is 0, since these
// are amounts to add to a hero and not a hero's own stats.
HeroStats GetUnitHeroStatsContributions(const UnitConfig& unit) {
    const HeroStatsData* increases = unit.unit != nullptr ? unit.unit->GetHeroStatIncreasesAtRank(unit.rank) : nullptr;
    return increases != nullptr ? HeroStats(0, *increases) : HeroStats();
}

HeroStats GetUnitHeroStatsContributionsWithIdols(const UnitConfig& unit) {
    HeroStats heroStats = GetUnitHeroStatsContributions(unit);
    for (const ItemConfig* item : unit.idols) {
        if (item != nullptr && item->idol) {
            // Any slot other than the left one counts as a moon idol.
            const auto source =
                item->idol->slot == IdolSlot::Left ? BoostSourceType::SunIdol : BoostSourceType::MoonIdol;
            heroStats.Add(item->idol->GetStats().heroStats, source, {.itemId = item->id});
        }
    }
    return heroStats;
}

HeroStats GetUnitHeroStatsContributionsWithIdolsAndEquipment(const UnitConfig& unit, int equipmentLevel,
                                                             const GameConfig& gameConfig) {
    return GetUnitHeroStatsContributionsWithIdolsEquipmentAndBuffs(unit, equipmentLevel, gameConfig, {});
}

// Treats the one unit as if it were the whole line-up, so results for several units must not be
// summed. Flat gear and buffs would be counted for each unit, and rounding adds up too: at 10
// percent, two units of 101 give 112 each, or 224, while together they give 202 + 21 = 223.
HeroStats GetUnitHeroStatsContributionsWithIdolsEquipmentAndBuffs(const UnitConfig& unit, int equipmentLevel,
                                                                  const GameConfig& gameConfig,
                                                                  const std::vector<const BuffConfig*>& buffs) {
    return AddEquipmentAndBuffs(GetUnitHeroStatsContributionsWithIdols(unit),
                                GetEquipmentStats(gameConfig, equipmentLevel), buffs);
}

HeroStats GetLineupHeroStatsContributionsWithIdols(const std::vector<UnitConfig>& lineup) {
    HeroStats heroStats;
    for (const UnitConfig& unit : lineup) {
        // Leaves out the idols of an empty place too; GetUnitHeroStatsContributionsWithIdols would
        // still count them.
        if (unit.unit != nullptr) {
            // Hands over only the totals, so the idol sources recorded for each unit do not reach
            // this result.
            heroStats.Add(GetUnitHeroStatsContributionsWithIdols(unit).stats);
        }
    }
    return heroStats;
}

HeroStats GetLineupHeroStatsContributionsWithIdolsAndEquipment(const std::vector<UnitConfig>& lineup,
                                                               int equipmentLevel, const GameConfig& gameConfig) {
    return GetLineupHeroStatsContributionsWithIdolsEquipmentAndBuffs(lineup, equipmentLevel, gameConfig, {});
}

HeroStats GetLineupHeroStatsContributionsWithIdolsEquipmentAndBuffs(const std::vector<UnitConfig>& lineup,
                                                                    int equipmentLevel, const GameConfig& gameConfig,
                                                                    const std::vector<const BuffConfig*>& buffs) {
    return AddEquipmentAndBuffs(GetLineupHeroStatsContributionsWithIdols(lineup),
                                GetEquipmentStats(gameConfig, equipmentLevel), buffs);
}

HeroStats CombineHeroStatsWithUnitAndEquipment(HeroStats heroStats, const HeroStats& unitHeroContributions,
                                               int equipmentLevel, const GameConfig& gameConfig) {
    // The units' amounts must go in before the gear, so that the gear's percentage covers them as
    // well.
    heroStats.Add(unitHeroContributions.stats);
    return AddEquipmentAndBuffs(std::move(heroStats), GetEquipmentStats(gameConfig, equipmentLevel), {});
}

// Expects stats that already hold any unit amounts but no gear yet; gear added earlier would count
// twice. The argument is a copy, so the caller's stats stay as they are.
HeroStats AddEquipmentAndBuffs(HeroStats heroStats, const HeroStatsChange& equipmentStats,
                               const std::vector<const BuffConfig*>& buffs) {
    AddAbsoluteEquipment(heroStats, equipmentStats.absolute);
    AddLast(heroStats, buffs, equipmentStats.percentage);
    return heroStats;
}

// Writes the same amounts to the total and to the breakdown. Changing only one would make them
// disagree.
void AddAbsoluteEquipment(HeroStats& heroStats, const HeroStatsData& absoluteEquipmentStats) {
    heroStats.stats.Add(absoluteEquipmentStats);
    heroStats.heroStatsWithBoosts.AddAbsoluteEquipment(absoluteEquipmentStats);
}

void AddLineupBoosts(HeroStats& heroStats, const std::vector<UnitConfig>& lineup) {
    for (const UnitConfig& unit : lineup) {
        if (unit.unit != nullptr) {
            // A unit and its idols go in as a single amount under the unit's id, so the line-up
            // entry does not tell them apart.
            heroStats.Add(GetUnitHeroStatsContributionsWithIdols(unit).stats, BoostSourceType::Lineup,
                          {.unitId = unit.unit->id});
        }
    }
}

// Must run once and after all flat amounts of level, gear and units, since it rewrites the total
// in place and a second call would compound. Summing the percentages first also avoids rounding
// twice: 5 and 10 percent of 105 add 16 together, but would add 6 and then 12 one after the other.
void AddLast(HeroStats& heroStats, const std::vector<const BuffConfig*>& buffs,
             const HeroStatsData& equipmentPercentage) {
    HeroStatsChange total;
    AddBuffs(heroStats, total, buffs);
    total.percentage.Add(equipmentPercentage);
    AddBonusStats(heroStats.stats, total);
}

// Skips null entries and buffs without an effect. A buff that is listed twice counts twice.
// `totalBonusEffect` is added to, not cleared, so the caller must pass it in empty or with amounts
// that it wants to keep.
void AddBuffs(HeroStats& heroStats, HeroStatsChange& totalBonusEffect, const std::vector<const BuffConfig*>& buffs) {
    for (const BuffConfig* buff : buffs) {
        if (buff != nullptr && buff->buffEffect) {
            heroStats.heroStatsWithBoosts.AddBuff(*buff);
            totalBonusEffect.Add(buff->buffEffect->heroBuffEffect.statChange);
        }
    }
}

void AddUnitModiferStats(HeroStats& heroStats, const UnitModifierConfig& unitModiferConfig) {
    if (unitModiferConfig.addStats && unitModiferConfig.addStats->stats) {
        heroStats.Add(unitModiferConfig.addStats->stats->heroStats);
    }
}

// Takes every modifier given, without asking whether a unit matches it.
HeroStats GetTeamHeroStatsWithUnitModifiers(const std::vector<UnitModifierConfig>& unitModifierConfigs) {
    HeroStats heroStats;
    for (const UnitModifierConfig& modifier : unitModifierConfigs) {
        AddUnitModiferStats(heroStats, modifier);
    }
    return heroStats;
}

// The search stops at the first unit that matches, and an empty line-up yields no stats at all.
// Match also receives the rank, so the same unit can match at one rank and not at another.
HeroStats GetTeamHeroStatsWithUnitModifiersForLineup(const std::vector<UnitModifierConfig>& unitModifiers,
                                                     const std::vector<UnitConfig>& playerUnits) {
    HeroStats heroStats;
    for (const UnitModifierConfig& modifier : unitModifiers) {
        const auto matches = [&](const UnitConfig& unit) {
            return unit.unit != nullptr && modifier.Match(*unit.unit, unit.rank);
        };
        if (std::ranges::any_of(playerUnits, matches)) {
            AddUnitModiferStats(heroStats, modifier);
        }
    }
    return heroStats;
}

}  // namespace HeroStatCalculator

HeroStats UnitConfigExtension::GetHeroStatsContributions(const UnitConfig& unitConfig) {
    return HeroStatCalculator::GetUnitHeroStatsContributions(unitConfig);
}

HeroStats UnitConfigExtension::GetHeroStatsContributionsWithIdols(const UnitConfig& unitConfig) {
    return HeroStatCalculator::GetUnitHeroStatsContributionsWithIdols(unitConfig);
}

HeroStatsData UnitConfigExtension::GetAbsoluteHeroStatsContributionsWithIdols(const UnitConfig& unitConfig) {
    return GetHeroStatsContributionsWithIdols(unitConfig).stats;
}

// Covers the units and their idols only; neither gear nor buffs are applied.
HeroStatsData UnitsHeroStatIncreasesConfigUtil::GetStatIncreasesForLineup(const std::vector<UnitConfig>& units) {
    return HeroStatCalculator::GetLineupHeroStatsContributionsWithIdols(units).stats;
}

}  // namespace grix
