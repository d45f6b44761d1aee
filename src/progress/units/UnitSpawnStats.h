#pragma once

#include <span>

#include "battle/definitions/BattleEnums.h"
#include "content/units/UnitStats.h"

namespace grix {

struct ItemConfig;
struct UnitConfig;
struct UnitTypeConfig;

/// The stats with which a unit takes a form. Enemies grow by level; the player's creatures are at level 0 and grow by
/// rank, runes and idols.
namespace UnitCalculator {

UnitStats GetStatsFromTables(const UnitTypeConfig& unit, UnitForm form, int level);
/// `additiveStats` and `absoluteStats` may be null, and count only in the attacking forms.
UnitStats GetSpawnStats(const UnitTypeConfig& type, UnitForm form, int rank, std::span<const int> filledRuneSlots,
                        std::span<const ItemConfig* const> idols, int level, const UnitStats* additiveStats,
                        const UnitStats* absoluteStats);
UnitStats GetEnemySpawnStats(const UnitTypeConfig& type, UnitForm form, int level);
/// The stats of a creature with everything that its owner and the encounter give it.
UnitStats GetFinalStats(const UnitConfig& unitConfig, UnitForm form);

/// A wall gains only spell power from runes, an unmatched unit nothing.
void AddUpgrade(UnitForm form, const UnitUpgradeSlot& upgrade, UnitStats& stats);
/// A wall gains only crit chance and spell power from idols, an unmatched unit nothing.
void AddIdol(const ItemConfig* idol, UnitStats& stats, UnitForm form);

}  // namespace UnitCalculator
}  // namespace grix
