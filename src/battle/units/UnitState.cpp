/*
 * Works out what a unit is at the moment it takes a form: its traits from the designed asset, its
 * stats from one of three sources, and its rank and levels from the configuration or the level.
 * The constructor does this in one go, and the optional match record is filled last, from the
 * finished values. Afterwards the live stats may drift away from the start stats until SetStats
 * makes them equal again.
 */
#include "battle/units/UnitState.h"

#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "progress/units/UnitSpawnStats.h"

namespace grix {

namespace {

/// A wall gains this share of the hero's wall power when another merges into it.
constexpr int kWallPowerPerFuseBonus = 3;

UnitStats ChooseStats(const UnitTypeConfig& unit, UnitForm form, int level, const UnitConfig* unitConfig,
                      const UnitStats* overrideUnitStats) {
    if (overrideUnitStats != nullptr) {
        return *overrideUnitStats;
    }
    if (unitConfig != nullptr) {
        return UnitCalculator::GetFinalStats(*unitConfig, form);
    }
    return UnitCalculator::GetEnemySpawnStats(unit, form, level);
}

}  // namespace

UnitState::UnitState(const UnitTypeConfig& unit, UnitForm form, int level, const UnitConfig* unitConfig,
                     const UnitStats* overrideUnitStats, int overrideStrength, bool useAlwaysWall,
                     UnitMatchedInfo* unitMatchedInfo)
    : unit(&unit), form(form), level(level), element(unit.element) {
    const UnitType& asset = Required(unit.GetUnitAsset(), "a unit in play has its designed asset");
    size = UnitCalculator::GetSize(&asset, form);
    sortValue = asset.data.sortValue;
    stunnable = asset.data.stunnable;
    doesNotTakeDamage = asset.data.doesNotTakeDamage;
    ethereal = asset.data.ethereal;
    alwaysWall = useAlwaysWall && asset.data.alwaysWall;
    canBeTargeted = asset.canBeTargeted;
    // IsWall reads form, alwaysWall and frozen, so alwaysWall has to be set before this line. A
    // new state is never frozen, so these tags speak of real walls only.
    tags = IsWall() ? (asset.unitTags & ~UnitTags::HasHead) | UnitTags::Wall : asset.unitTags;

    startStats = SecuredUnitStats::From(ChooseStats(unit, form, level, unitConfig, overrideUnitStats));
    if (overrideStrength >= 0) {
        startStats.strength = overrideStrength;
        // The bonus follows from the overridden strength by whole division, so a wall of strength
        // 10 gives 10 / 3 = 3.
        if (form == UnitForm::Wall) {
            startStats.fuseBonus = overrideStrength / kWallPowerPerFuseBonus;
        }
    }
    // Copied after the overrides, so that the live and the start values begin equal.
    stats = startStats;
    resetAttackDelay = startStats.attackDelay;
    if (form == UnitForm::TorL) {
        addedStrengthFromForm = startStats.shape;
    } else if (form == UnitForm::Large2x2) {
        addedStrengthFromForm = startStats.large;
    }

    if (unitConfig != nullptr) {
        rank = unitConfig->rank;
        attackLevel = unitConfig->attackLevel;
        spellLevel = unitConfig->spellLevel;
    } else {
        // Without a configuration the attack and spell levels stay 0. A level of 0 or less means
        // that no rank can be read from it, and the unit type's startRank is used.
        rank = level > 0 ? GetRankFromLevel(unit, level) : unit.startRank;
    }

    if (unitMatchedInfo != nullptr) {
        unitMatchedInfo->unitId = unit.id;
        unitMatchedInfo->unitForm = form;
        unitMatchedInfo->addedStrengthFromForm = addedStrengthFromForm;
        // This is the strength after any override. The bonus for the form is reported beside it
        // and is not added in here.
        unitMatchedInfo->baseStrengthInForm = startStats.strength;
    }
}

int UnitState::GetRankFromLevel(const UnitTypeConfig& unit, int level) {
    return unit.upgradeTable ? unit.upgradeTable->GetRankFromLevel(level) : 1;
}

int UnitState::GetLevelFromRank(const UnitTypeConfig& unit, int rank) {
    return unit.upgradeTable ? unit.upgradeTable->GetLevelFromRank(rank) : 0;
}

// Only the two sets of stats change. Rank, resetAttackDelay and addedStrengthFromForm keep what
// the constructor gave them.
void UnitState::SetStats(const UnitStats& newStats) {
    startStats = SecuredUnitStats::From(newStats);
    stats = startStats;
}

}  // namespace grix
