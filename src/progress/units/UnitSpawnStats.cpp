/*
 * Builds the stats a unit has in one form by stacking contributions on a single UnitStats value.
 * The order is fixed: table stats for the level, then runes, idols, the encounter's additive and
 * absolute stats, and last the player's form bonus. Enemies and the player's creatures share this
 * path, and the level decides whether growth comes from runes. Nothing is kept between calls.
 */
#include "progress/units/UnitSpawnStats.h"

#include <algorithm>
#include <stdexcept>

#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitStatsTable.h"
#include "battle/definitions/UnitType.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

// Applies only to the player's 2x2 form. A delay of 2 becomes 3, and a delay of 3 stays 3.
constexpr int kMaxLargeAttackDelay = 3;

void AddRunes(const UnitUpgradeTableConfig& table, UnitForm form, int rank, std::span<const int> filledRuneSlots,
              UnitStats& stats) {
    // Ranks below the current one count with all their upgrades, the current one only with its
    // filled slots. At rank 2 the upgrades of ranks 0 and 1 are added in full. The limit keeps a
    // rank beyond the table from reading past its end.
    const int completedRanks = std::min(rank, static_cast<int>(table.ranks.size()));
    for (int completed = 0; completed < completedRanks; ++completed) {
        for (const UnitUpgradeSlot& upgrade : table.GetUpgradesForRank(completed)) {
            UnitCalculator::AddUpgrade(form, upgrade, stats);
        }
    }
    for (const int slot : filledRuneSlots) {
        // A slot for which the table has no upgrade adds nothing.
        if (const UnitUpgradeSlot* upgrade = table.GetUpgrade(rank, slot)) {
            UnitCalculator::AddUpgrade(form, *upgrade, stats);
        }
    }
}

// Reads shape and large after runes, idols and encounter stats have gone in, so gains in those two
// also raise strength here.
void AddPlayerFormBonus(UnitForm form, UnitStats& stats) {
    if (form == UnitForm::TorL) {
        stats.strength += stats.shape;
    } else if (form == UnitForm::Large2x2) {
        stats.strength += stats.large;
        stats.growth += 1;
        stats.attackDelay = std::min(kMaxLargeAttackDelay, stats.attackDelay + 1);
    }
}

}  // namespace

UnitStats UnitCalculator::GetStatsFromTables(const UnitTypeConfig& unit, UnitForm form, int level) {
    const UnitTypeData& data = Required(unit.GetUnitAsset(), "the unit has its designed asset").data;
    // Only logged: the designed stats of the asset then stand in for the missing ones.
    if (unit.player && !unit.baseStats) {
        GrixLogger::LogError("{} is missing basestats in gameconfig", unit.id);
    }

    const auto contentBaseOr = [&](const UnitStats& designed) {
        return unit.player && unit.baseStats ? unit.baseStats->ToUnitStats() : designed;
    };
    // A player unit uses the attack table for the shaped forms too, even where the asset has a
    // table for them. An enemy falls back to it only when its own table is null.
    const auto enemyTableOrAttackTable = [&](const UnitStatsTable* table) {
        return table != nullptr && !unit.player ? table : data.attackBonusTable;
    };
    const auto atLevel = [level](const UnitStatsTable* table, const UnitStats& base) {
        return table != nullptr ? table->GetUnitStats(level, base) : base;
    };

    switch (form) {
        case UnitForm::Base:
            return atLevel(data.vanillaStatsTable, data.baseStats.vanilla);
        case UnitForm::Wall: {
            // The wall's designed spell power is replaced by that of the attacking form, which for
            // a player unit comes from the content.
            UnitStats wall = data.baseStats.wall;
            wall.spellPower = contentBaseOr(data.baseStats.attack).spellPower;
            return atLevel(data.wallStatsTable, wall);
        }
        case UnitForm::Column:
            return atLevel(data.attackBonusTable, contentBaseOr(data.baseStats.attack));
        case UnitForm::TorL:
            return atLevel(enemyTableOrAttackTable(data.TLBonusTable), contentBaseOr(data.baseStats.shape));
        case UnitForm::Large2x2:
            return atLevel(enemyTableOrAttackTable(data.large2x2BonusTable), contentBaseOr(data.baseStats.large));
        default:
            throw std::out_of_range("form");
    }
}

UnitStats UnitCalculator::GetSpawnStats(const UnitTypeConfig& type, UnitForm form, int rank,
                                        std::span<const int> filledRuneSlots, std::span<const ItemConfig* const> idols,
                                        int level, const UnitStats* additiveStats, const UnitStats* absoluteStats) {
    UnitStats stats = GetStatsFromTables(type, form, level);
    // Above level 0 the tables already hold the growth, so rank and runes are ignored.
    if (level <= 0 && type.upgradeTable) {
        AddRunes(*type.upgradeTable, form, rank, filledRuneSlots, stats);
    }
    for (const ItemConfig* idol : idols) {
        AddIdol(idol, stats, form);
    }

    if (FormIsAttacking(form) && additiveStats != nullptr) {
        stats.Add(*additiveStats);
    }
    // Comes after the additive stats, so it acts on their result.
    if (FormIsAttacking(form) && absoluteStats != nullptr) {
        stats.SetAbsolute(*absoluteStats);
    }
    if (type.player) {
        AddPlayerFormBonus(form, stats);
    }
    return stats;
}

// The start rank matters only at level 0 or below, where runes are counted.
UnitStats UnitCalculator::GetEnemySpawnStats(const UnitTypeConfig& type, UnitForm form, int level) {
    return GetSpawnStats(type, form, type.startRank, {}, {}, level, nullptr, nullptr);
}

UnitStats UnitCalculator::GetFinalStats(const UnitConfig& unitConfig, UnitForm form) {
    return GetSpawnStats(Required(unitConfig.unit), form, unitConfig.rank, unitConfig.filledRuneSlots, unitConfig.idols,
                         0, &unitConfig.additiveStats, unitConfig.absoluteStats ? &*unitConfig.absoluteStats : nullptr);
}

void UnitCalculator::AddUpgrade(UnitForm form, const UnitUpgradeSlot& upgrade, UnitStats& stats) {
    // For a wall the kind of upgrade decides, and an accepted upgrade is added whole.
    if (FormIsAttacking(form) || (form == UnitForm::Wall && upgrade.upgrade == UnitUpgrade::SpellPower)) {
        stats.Add(upgrade);
    }
}

void UnitCalculator::AddIdol(const ItemConfig* idol, UnitStats& stats, UnitForm form) {
    // Empty idol slots and items that are not idols are skipped.
    if (idol == nullptr || !idol->idol) {
        return;
    }

    const UnitStats idolStats = idol->idol->GetStats();
    if (FormIsAttacking(form)) {
        stats.Add(idolStats);
    } else if (form == UnitForm::Wall) {
        stats.critChance += idolStats.critChance;
        stats.spellPower += idolStats.spellPower;
    }
}

}  // namespace grix
