#pragma once

#include <vector>

#include "content/units/UnitConfig.h"
#include "progress/hero/HeroStats.h"

namespace grix {

/// Works out the hero's stats from its level, its gear, the line-up and the buffs. Flat amounts of the level, the gear
/// and the units come first; the percentages of gear and buffs are added up and applied once; the flat amounts of
/// buffs come last. A unit that the content lacks adds nothing.
namespace HeroStatCalculator {

/// A hundredth of the number, rounded away from zero.
int RoundPercentageCeil(int number);
int ApplyPercentage(int baseValue, int bonusPercentage);
int GetHeroStat(int baseValue, int bonusPercentage, int bonusAbsolute);
void AddBonusStats(HeroStatsData& baseStats, const HeroStatsChange& bonus);

// The hero alone.
HeroStats GetHeroStatsWithoutEquipment(const GameConfig& gameConfig, int heroLevel);
HeroStats GetHeroStatsWithEquipment(const GameConfig& gameConfig, int heroLevel, int equipmentLevel);
/// For an opponent whose base stats are given.
HeroStats GetHeroStatsWithEquipment(const GameConfig& gameConfig, int heroLevel, int equipmentLevel,
                                    const HeroStatsData& heroStatsData);

// The hero with a line-up.
HeroStats GetTeamHeroStatsWithEquipment(const std::vector<UnitConfig>& lineup, int heroLevel, int equipmentLevel,
                                        const GameConfig& gameConfig);
HeroStats GetTeamHeroStatsWithEquipmentAndBuffs(const std::vector<UnitConfig>& lineup, int heroLevel,
                                                int equipmentLevel, const std::vector<const BuffConfig*>& buffs,
                                                const GameConfig& gameConfig);
HeroStats GetTeamHeroStatsWithEquipmentAndBuffs(const std::vector<const BuffConfig*>& buffs,
                                                const std::vector<UnitConfig>& playerUnits,
                                                const HeroStatsData& heroLevelStats,
                                                const HeroStatsChange& equipmentStats, int heroLevel);

// What units give, without the hero's own stats.
HeroStats GetUnitHeroStatsContributions(const UnitConfig& unit);
HeroStats GetUnitHeroStatsContributionsWithIdols(const UnitConfig& unit);
HeroStats GetUnitHeroStatsContributionsWithIdolsAndEquipment(const UnitConfig& unit, int equipmentLevel,
                                                             const GameConfig& gameConfig);
HeroStats GetUnitHeroStatsContributionsWithIdolsEquipmentAndBuffs(const UnitConfig& unit, int equipmentLevel,
                                                                  const GameConfig& gameConfig,
                                                                  const std::vector<const BuffConfig*>& buffs);
HeroStats GetLineupHeroStatsContributionsWithIdols(const std::vector<UnitConfig>& lineup);
HeroStats GetLineupHeroStatsContributionsWithIdolsAndEquipment(const std::vector<UnitConfig>& lineup,
                                                               int equipmentLevel, const GameConfig& gameConfig);
HeroStats GetLineupHeroStatsContributionsWithIdolsEquipmentAndBuffs(const std::vector<UnitConfig>& lineup,
                                                                    int equipmentLevel, const GameConfig& gameConfig,
                                                                    const std::vector<const BuffConfig*>& buffs);

// These two give new stats.
HeroStats CombineHeroStatsWithUnitAndEquipment(HeroStats heroStats, const HeroStats& unitHeroContributions,
                                               int equipmentLevel, const GameConfig& gameConfig);
HeroStats AddEquipmentAndBuffs(HeroStats heroStats, const HeroStatsChange& equipmentStats,
                               const std::vector<const BuffConfig*>& buffs);

// The single steps, in place.
void AddAbsoluteEquipment(HeroStats& heroStats, const HeroStatsData& absoluteEquipmentStats);
void AddLineupBoosts(HeroStats& heroStats, const std::vector<UnitConfig>& lineup);
/// Applies the buffs and the gear's percentage. The breakdown does not show that percentage.
void AddLast(HeroStats& heroStats, const std::vector<const BuffConfig*>& buffs,
             const HeroStatsData& equipmentPercentage);
/// Records the buffs in the breakdown and sums their effect, without applying it.
void AddBuffs(HeroStats& heroStats, HeroStatsChange& totalBonusEffect, const std::vector<const BuffConfig*>& buffs);
void AddUnitModiferStats(HeroStats& heroStats, const UnitModifierConfig& unitModiferConfig);

HeroStats GetTeamHeroStatsWithUnitModifiers(const std::vector<UnitModifierConfig>& unitModifierConfigs);
/// A modifier counts once, however many of the units it matches.
HeroStats GetTeamHeroStatsWithUnitModifiersForLineup(const std::vector<UnitModifierConfig>& unitModifiers,
                                                     const std::vector<UnitConfig>& playerUnits);

}  // namespace HeroStatCalculator

namespace UnitConfigExtension {

HeroStats GetHeroStatsContributions(const UnitConfig& unitConfig);
HeroStats GetHeroStatsContributionsWithIdols(const UnitConfig& unitConfig);
HeroStatsData GetAbsoluteHeroStatsContributionsWithIdols(const UnitConfig& unitConfig);

}  // namespace UnitConfigExtension

namespace UnitsHeroStatIncreasesConfigUtil {

HeroStatsData GetStatIncreasesForLineup(const std::vector<UnitConfig>& units);

}  // namespace UnitsHeroStatIncreasesConfigUtil
}  // namespace grix
