/*
 * Turns units and teams into single integer powers. A unit's config becomes battle stats, which
 * GetPowerFromStats weighs with the content's factors; GetUnitPower then adds ability power and
 * the worth of the hero stats that the unit contributes. The other single-unit functions fix those
 * choices, build the config from the player's progress first, or put in hero stats that include
 * gear. Team functions sum their units without the hero part and add the hero's stats once for the
 * whole team. Nothing is kept between calls, so a result depends only on the arguments.
 */
#include "progress/units/UnitCalculator.h"

#include "base/Require.h"
#include "base/Rounding.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "core/collections/ListExtensions.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgress.h"

namespace grix::UnitCalculator {

using HeroStatPowerCalculator::GetHeroPower;

namespace {

/// The buffs that hold everywhere, outside any location or mode.
std::vector<const BuffConfig*> GetGlobalBuffs(const UserProgressionData& userProgressionData, DateTime serverTime) {
    return userProgressionData.buffs.GetAvailableBuffs(nullptr, std::nullopt, serverTime);
}

}  // namespace

UnitStats GetSpawnStatsNoProgressionOrItems(const UnitType& type, UnitForm form, int level,
                                            const GameConfig& gameConfig) {
    // Takes the enemy path, which works from a level instead of a rank, rune slots and idols. The
    // lookup by id must succeed, as the stats are read from the content's own entry.
    return GetEnemySpawnStats(Required(gameConfig.GetUnit(type.data.id), "the content has the unit"), form, level);
}

UnitStats GetStatsWithoutBuffs(const UnitConfig& unitConfig, UnitForm form) {
    // Filled rune slots and idols still count here; GetStatsWithoutIdolsAndBuffs differs only in
    // passing an empty idol list.
    return GetSpawnStats(unitConfig.Type(), form, unitConfig.rank, unitConfig.filledRuneSlots, unitConfig.idols, 0,
                         nullptr, nullptr);
}

UnitStats GetStatsWithoutIdolsAndBuffs(const UnitConfig& unitConfig, UnitForm form) {
    return GetSpawnStats(unitConfig.Type(), form, unitConfig.rank, unitConfig.filledRuneSlots, {}, 0, nullptr, nullptr);
}

bool HasFilledAllSlots(const UnitUpgradeTableConfig& upgradeTable, const UnitProgress& unitProgress) {
    // Looks only at the slots of the unit's present rank. A rank for which the table has no slots
    // counts as filled, since the loop never runs.
    for (int slot = 0; slot < upgradeTable.GetNumSlots(unitProgress.rank); ++slot) {
        if (!unitProgress.HasUpgradedSlot(slot)) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> ToUnitIds(const std::vector<const UnitTypeConfig*>& units) {
    return Map(units, [](const UnitTypeConfig* unit) { return Required(unit).id; });
}

std::vector<std::string> ToUnitIds(const std::vector<UnitConfig>& units) {
    return Map(units, [](const UnitConfig& unit) { return unit.Type().id; });
}

// The attack delay shifts the weights: at a delay of 1, block counts 2 times, crit 3, growth 3 and
// link 3; at a delay of 3, block counts 4 times, crit 1, growth 5 and link 1. At 4 the crit and
// link terms drop out.
int GetPowerFromStats(const GameConfig& gameConfig, const UnitStats& stats) {
    const UnitPowerCalculationFactors& factors = gameConfig.unitPowerCalculationFactors;
    const int delay = stats.attackDelay;

    // A slow unit has more turns to block and to grow; a quick one strikes, crits and links more often.
    const int perStrength = factors.strength + stats.blockChance * (delay + 1) * factors.block +
                            stats.critChance * (4 - delay) * factors.crit;
    // Block and crit sit inside perStrength, so they are worth more on a strong unit and nothing
    // at strength 0. Growth, link, size, shape and fuse count on their own, whatever the strength.
    const int hundredths = stats.strength * perStrength + stats.growth * (delay + 2) * factors.growth +
                           stats.linkedBonus * (4 - delay) * factors.link + stats.large * factors.large +
                           stats.shape * factors.shape + stats.fuseBonus * factors.fuse;
    // Cut to whole points once, after all terms are summed, so that fractions of single terms add
    // up: 150 and 150 hundredths make 3 points, where cutting each first would make 2.
    return TruncateToInt(static_cast<float>(hundredths) / 100.0f);
}

int GetAbilityPower(const UnitConfig& unitConfig, UnitAbility unitAbility) {
    // A config with forced skills skips the rank check, so even a unit of low rank gets its
    // ability power.
    const bool unlocked = unitConfig.forceSkillsUnlocked || IsAbilityUnlockedAtRank(unitConfig.rank, unitAbility);
    return unlocked ? unitConfig.GetFinalAbilityStats(unitAbility).GetPower() : 0;
}

int GetPowerFromHeroStatContribution(const UnitConfig& unitConfig, const GameConfig& gameConfig) {
    // Uses the same hero power formula as the team functions, so a unit's contribution and a
    // hero's stats are on one scale.
    return GetHeroPower(gameConfig, UnitConfigExtension::GetAbsoluteHeroStatsContributionsWithIdols(unitConfig));
}

int GetUnitPower(const UnitConfig& unitConfig, const GameConfig& gameConfig, bool includeHeroStatContributionsFromUnits,
                 bool includeAbilityPower, bool includeBuffs) {
    // Must come before the stat calls, which read the unit's type. A config without a unit is
    // worth 0, yet it still counts as a member when GetTeamPower normalises.
    if (unitConfig.unit == nullptr || unitConfig.unit->id.empty()) {
        return 0;
    }

    // The buff flag chooses only between two sets of battle stats; the ability and hero-stat parts
    // below are worked out the same way with or without it.
    int power = GetPowerFromStats(gameConfig, includeBuffs ? GetFinalStats(unitConfig, UnitForm::Column)
                                                           : GetStatsWithoutBuffs(unitConfig, UnitForm::Column));
    if (includeAbilityPower) {
        power += GetAbilityPower(unitConfig, UnitAbility::Attack) + GetAbilityPower(unitConfig, UnitAbility::Spell);
    }
    if (includeHeroStatContributionsFromUnits) {
        power += GetPowerFromHeroStatContribution(unitConfig, gameConfig);
    }
    return power;
}

int GetTotalUnitPowerWithIdols(const UnitConfig& unitConfig, const GameConfig& gameConfig) {
    return GetUnitPower(unitConfig, gameConfig, true, true, true);
}

int GetTotalUnitPowerWithIdolsAndEquipment(const UnitConfig& unitConfig, int equipmentLevel,
                                           const GameConfig& gameConfig) {
    const HeroStats contribution =
        HeroStatCalculator::GetUnitHeroStatsContributionsWithIdolsAndEquipment(unitConfig, equipmentLevel, gameConfig);
    // The unit's own hero-stat part is switched off, because the contribution above already holds
    // it together with the gear; switching it on would count it twice.
    return GetUnitPower(unitConfig, gameConfig, false, true, true) + GetHeroPower(gameConfig, contribution.stats);
}

int GetTotalUnitPowerWithIdolsAndEquipment(const UnitTypeConfig* unitTypeConfig, int equipmentLevel,
                                           const GameConfig& gameConfig,
                                           const UserProgressionData& userProgressionData) {
    // The last argument is the only difference from the variant with buffs: the config is built
    // without them, so the buff flag set further down has none to apply. A unit for which no
    // config can be made is worth 0.
    const std::optional<UnitConfig> unitConfig =
        UnitConfigFactory::CreateFromProgression(unitTypeConfig, userProgressionData, gameConfig, nullptr, false);
    return unitConfig ? GetTotalUnitPowerWithIdolsAndEquipment(*unitConfig, equipmentLevel, gameConfig) : 0;
}

int GetUnitPowerWithIdolsEquipmentAndBuffs(const UnitTypeConfig* unitTypeConfig, int equipmentLevel,
                                           const Encounter* encounter, const GameConfig& gameConfig,
                                           const UserProgressionData& userProgressionData) {
    const std::optional<UnitConfig> unitConfig =
        UnitConfigFactory::CreateFromProgression(unitTypeConfig, userProgressionData, gameConfig, encounter, true);
    return unitConfig ? GetTotalUnitPowerWithIdolsAndEquipment(*unitConfig, equipmentLevel, gameConfig) : 0;
}

int GetUnitPowerWithIdolsEquipmentAndBuffs(const UnitTypeConfig* unitTypeConfig, int equipmentLevel,
                                           const GameConfig& gameConfig,
                                           const UserProgressionData& userProgressionData) {
    return GetUnitPowerWithIdolsEquipmentAndBuffs(unitTypeConfig, equipmentLevel, nullptr, gameConfig,
                                                  userProgressionData);
}

int CalculateIdolPower(const ItemConfig* idol, const UnitTypeConfig* selectedUnit, const GameConfig& gameConfig,
                       const UserProgressionData& userProgressionData) {
    std::optional<UnitConfig> unitConfig =
        UnitConfigFactory::CreateFromProgression(selectedUnit, userProgressionData, gameConfig, nullptr, true);
    // All later steps rely on this check: they read the config, the idol and its slot. An item
    // that is not an idol gives 0, just like a missing one.
    if (!unitConfig || idol == nullptr || !idol->idol) {
        return 0;
    }

    // Measured against the slot left empty, so that an idol shows what it adds to the unit whether it is the one
    // worn there now or a candidate; screens compare two candidates' figures for better or worse.
    for (auto worn = unitConfig->idols.rbegin(); worn != unitConfig->idols.rend(); ++worn) {
        // The list may hold null entries, hence the first test. The loop goes on after a match, so
        // no idol of that slot is left, and it changes only this local config, not the player's
        // progress.
        if (*worn != nullptr && (*worn)->idol && (*worn)->idol->slot == idol->idol->slot) {
            *worn = nullptr;
        }
    }
    const int equipmentLevel = userProgressionData.items.GetTotalHeroGearLevel(false);
    // Has to be taken before the idol is pushed. Both figures use the same config and gear level,
    // so the idol is the only difference: 500 with the slot empty and 540 with the idol gives 40.
    const int before = GetTotalUnitPowerWithIdolsAndEquipment(*unitConfig, equipmentLevel, gameConfig);
    unitConfig->idols.push_back(idol);
    const int after = GetTotalUnitPowerWithIdolsAndEquipment(*unitConfig, equipmentLevel, gameConfig);
    return after - before;
}

int GetTeamPower(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig,
                 const HeroStatsData& totalHeroStats, bool normalizeUnitPowerToFullLineup, bool includeAbilityPower) {
    int unitPower = 0;
    for (const UnitConfig& unit : lineup) {
        // The hero-stat part is left out for each unit because the hero's stats are added once at
        // the end for the team. Buffs are on, so those carried by the configs count in every team
        // figure.
        unitPower += GetUnitPower(unit, gameConfig, false, includeAbilityPower, true);
    }

    constexpr auto kFullLineup = static_cast<int>(LineupRestriction::allLineupElements.size());
    const auto count = static_cast<int>(lineup.size());
    if (normalizeUnitPowerToFullLineup && count > 0 && count < kFullLineup) {
        // Multiplies before dividing to lose less to integer division: three units with 1000
        // together give 4000 / 3 = 1333, where dividing first would give 1332. An empty line-up is
        // kept out by the count check, which also prevents a division by zero.
        unitPower = unitPower * kFullLineup / count;
    }
    // Hero power is added after the scaling, so a short line-up does not inflate it.
    return unitPower + GetHeroPower(gameConfig, totalHeroStats);
}

int GetTeamPower(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig, const HeroStats& heroStats,
                 bool normalizeUnitPowerToFullLineup) {
    return GetTeamPower(lineup, gameConfig, heroStats.stats, normalizeUnitPowerToFullLineup, true);
}

int GetTeamPowerFromHeroStatsWithHeroContribution(const std::vector<UnitConfig>& lineup, const HeroStatsData& heroStats,
                                                  const GameConfig& gameConfig, bool normalizeUnitPowerToFullLineup) {
    return GetTeamPower(lineup, gameConfig, heroStats, normalizeUnitPowerToFullLineup, true);
}

int GetTeamPowerWithoutAbilityPower(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig,
                                    const HeroStatsData& totalHeroStats, bool normalizeUnitPowerToFullLineup) {
    // Only the abilities are left out; the hero stats passed in still count in full.
    return GetTeamPower(lineup, gameConfig, totalHeroStats, normalizeUnitPowerToFullLineup, false);
}

int GetLineupPowerWithIdolsAndEquipment(const std::vector<UnitConfig>& lineup, int equipmentLevel,
                                        const GameConfig& gameConfig) {
    // No global buffs enter the hero stats here, but buffs that the configs already carry still
    // raise the units' own power in GetTeamPower.
    const HeroStats heroStats =
        HeroStatCalculator::GetLineupHeroStatsContributionsWithIdolsAndEquipment(lineup, equipmentLevel, gameConfig);
    return GetTeamPower(lineup, gameConfig, heroStats, true);
}

int GetLineupPowerWithEquipmentAndGlobalBuffs(const std::vector<UnitConfig>& lineup, int equipmentLevel,
                                              DateTime serverTime, const GameConfig& gameConfig,
                                              const UserProgressionData& userProgressionData) {
    // The global buffs of the given time act on the hero stats only. The units' battle stats use
    // whatever buffs their configs were built with, so the caller decides on those beforehand.
    const HeroStats heroStats = HeroStatCalculator::GetLineupHeroStatsContributionsWithIdolsEquipmentAndBuffs(
        lineup, equipmentLevel, gameConfig, GetGlobalBuffs(userProgressionData, serverTime));
    return GetTeamPower(lineup, gameConfig, heroStats, true);
}

int GetTeamPowerWithEquipmentAndGlobalBuffs(const std::vector<UnitConfig>& lineup, int heroLevel, int equipmentLevel,
                                            const GameConfig& gameConfig,
                                            const UserProgressionData& userProgressionData, DateTime serverTime) {
    const HeroStats heroStats = HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
        lineup, heroLevel, equipmentLevel, GetGlobalBuffs(userProgressionData, serverTime), gameConfig);
    return GetTeamPower(lineup, gameConfig, heroStats, true);
}

int GetTeamPowerWithEquipment(const std::vector<UnitConfig>& lineup, int heroLevel, int equipmentLevel,
                              const GameConfig& gameConfig) {
    // The hero's level counts here but the global buffs do not; the variant above takes both.
    const HeroStats heroStats =
        HeroStatCalculator::GetTeamHeroStatsWithEquipment(lineup, heroLevel, equipmentLevel, gameConfig);
    return GetTeamPower(lineup, gameConfig, heroStats, true);
}

}  // namespace grix::UnitCalculator
