#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "battle/definitions/UnitRules.h"
#include "content/GameMode.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitElement.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/UnitSpawnStats.h"

namespace grix {

class UserProgressionData;
struct Encounter;
struct LiveEventProgressionData;
struct UnitProgress;
struct UnitProgressionData;
struct UnitUpgradeTableConfig;

/// Power: the one figure by which units and teams are compared. The server works out the same numbers, so every
/// rounding step matters. `equipmentLevel` is the hero's total gear level; an encounter may always be null.
namespace UnitCalculator {

struct UnitPower {
    UnitConfig unitConfig;
    int power = 0;
};

UnitStats GetSpawnStatsNoProgressionOrItems(const UnitType& type, UnitForm form, int level,
                                            const GameConfig& gameConfig);
UnitStats GetStatsWithoutBuffs(const UnitConfig& unitConfig, UnitForm form);
UnitStats GetStatsWithoutIdolsAndBuffs(const UnitConfig& unitConfig, UnitForm form);

bool HasFilledAllSlots(const UnitUpgradeTableConfig& upgradeTable, const UnitProgress& unitProgress);
std::vector<std::string> ToUnitIds(const std::vector<const UnitTypeConfig*>& units);
std::vector<std::string> ToUnitIds(const std::vector<UnitConfig>& units);

// One unit, always judged as a column

int GetPowerFromStats(const GameConfig& gameConfig, const UnitStats& stats);
/// 0 while the ability is locked.
int GetAbilityPower(const UnitConfig& unitConfig, UnitAbility unitAbility);
int GetPowerFromHeroStatContribution(const UnitConfig& unitConfig, const GameConfig& gameConfig);
int GetUnitPower(const UnitConfig& unitConfig, const GameConfig& gameConfig, bool includeHeroStatContributionsFromUnits,
                 bool includeAbilityPower, bool includeBuffs);
int GetTotalUnitPowerWithIdols(const UnitConfig& unitConfig, const GameConfig& gameConfig);
/// Every unit's figure carries the whole of the hero's gear.
int GetTotalUnitPowerWithIdolsAndEquipment(const UnitConfig& unitConfig, int equipmentLevel,
                                           const GameConfig& gameConfig);

// One unit as the player has it, or would have it on summoning

int GetTotalUnitPowerWithIdolsAndEquipment(const UnitTypeConfig* unitTypeConfig, int equipmentLevel,
                                           const GameConfig& gameConfig,
                                           const UserProgressionData& userProgressionData);
int GetUnitPowerWithIdolsEquipmentAndBuffs(const UnitTypeConfig* unitTypeConfig, int equipmentLevel,
                                           const Encounter* encounter, const GameConfig& gameConfig,
                                           const UserProgressionData& userProgressionData);
int GetUnitPowerWithIdolsEquipmentAndBuffs(const UnitTypeConfig* unitTypeConfig, int equipmentLevel,
                                           const GameConfig& gameConfig,
                                           const UserProgressionData& userProgressionData);
/// What the unit gains by wearing the idol in place of the one in that slot now; negative for a weaker idol.
int CalculateIdolPower(const ItemConfig* idol, const UnitTypeConfig* selectedUnit, const GameConfig& gameConfig,
                       const UserProgressionData& userProgressionData);

// A team. Normalising judges one to three units as if they were four. Empty hero stats add nothing.

int GetTeamPower(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig,
                 const HeroStatsData& totalHeroStats, bool normalizeUnitPowerToFullLineup, bool includeAbilityPower);
int GetTeamPower(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig, const HeroStats& heroStats,
                 bool normalizeUnitPowerToFullLineup);
int GetTeamPowerFromHeroStatsWithHeroContribution(const std::vector<UnitConfig>& lineup, const HeroStatsData& heroStats,
                                                  const GameConfig& gameConfig, bool normalizeUnitPowerToFullLineup);
int GetTeamPowerWithoutAbilityPower(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig,
                                    const HeroStatsData& totalHeroStats, bool normalizeUnitPowerToFullLineup);

// These four normalise. A "line-up" leaves out the stats of the hero's level, a "team" has them.
int GetLineupPowerWithIdolsAndEquipment(const std::vector<UnitConfig>& lineup, int equipmentLevel,
                                        const GameConfig& gameConfig);
int GetLineupPowerWithEquipmentAndGlobalBuffs(const std::vector<UnitConfig>& lineup, int equipmentLevel,
                                              DateTime serverTime, const GameConfig& gameConfig,
                                              const UserProgressionData& userProgressionData);
int GetTeamPowerWithEquipment(const std::vector<UnitConfig>& lineup, int heroLevel, int equipmentLevel,
                              const GameConfig& gameConfig);
int GetTeamPowerWithEquipmentAndGlobalBuffs(const std::vector<UnitConfig>& lineup, int heroLevel, int equipmentLevel,
                                            const GameConfig& gameConfig,
                                            const UserProgressionData& userProgressionData, DateTime serverTime);

// Picking by power. Line-ups run red, yellow, green, purple.

/// The earlier of two equals; null when none has any power.
const UnitTypeConfig* GetMostPowerfulUnit(const std::vector<const UnitTypeConfig*>& unitTypes,
                                          const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                                          const Encounter* encounter);
/// The weakest unit above the aim, else the strongest. Leaves the list sorted, strongest first.
const UnitTypeConfig* GetMorePowerfulUnit(std::vector<const UnitTypeConfig*>& unitTypes, const GameConfig& gameConfig,
                                          const UserProgressionData& userProgressionData, const Encounter* encounter,
                                          float powerAimedFor);
/// Without buffs and without the hero's gear.
std::vector<UnitPower> GetTreasureCaveUnitPowers(const std::vector<const UnitTypeConfig*>& availableUnitsForProgress,
                                                 const GameConfig& gameConfig, const UnitProgressionData& units);
/// Deals the units into at most three line-ups, the strongest of each colour first and equals by their id, whatever
/// the order of the list; the back end deals the same way.
std::vector<std::vector<UnitPower>> DealTreasureCavesSimulateLineups(std::vector<UnitPower> unitPowers);
/// Deals the units into at most three line-ups, the strongest of each colour first.
std::vector<std::vector<UnitPower>> GetTreasureCavesSimulateLineupsForUnits(
    const std::vector<const UnitTypeConfig*>& availableUnitsForProgress, const GameConfig& gameConfig,
    const UserProgressionData& userProgressionData);
/// The summed power of the best full line-ups that the player could field.
int GetPotentialBoutPower(const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                          const LocationConfig* location, GameMode gameMode, int numUnitsNeededPerColor);
/// Appends the strongest unit of the colour to the first line-up, the next to the second, and so on.
void GetMostPowerfulUnitsForColor(std::vector<std::vector<UnitConfig>>& resultingLineups, UnitElement color,
                                  int numUnitsPerColor, const GameConfig& gameConfig,
                                  const UserProgressionData& userProgressionData, const LocationConfig* location,
                                  GameMode gameMode,
                                  const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents,
                                  bool populateBuffs);

}  // namespace UnitCalculator
}  // namespace grix
