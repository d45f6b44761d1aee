#pragma once

#include <optional>
#include <string>

#include "battle/definitions/BattleEnums.h"
#include "content/units/UnitStats.h"
#include "core/math/Vector2i.h"

namespace grix {

struct UnitConfig;
struct UnitTypeConfig;

/// What a unit's latest match made of it, for the statistics. The unit fills the first four fields; buffs and the
/// controller fill the rest.
struct UnitMatchedInfo {
    std::string unitId;
    UnitForm unitForm = UnitForm::Invalid;
    int baseStrengthInForm = 0;
    int addedStrengthFromForm = 0;
    int addedStrengthFromBuffs = 0;
    int totalResultingStrength = 0;
    int totalResultingGrowth = 0;
    int totalResultingAttackSkillPower = 0;
    int totalResultingSpellSkillPower = 0;
};

/// The form a unit is in and its stats in that form. Each change of form makes a new one.
struct UnitState {
    /// The stats are `overrideUnitStats`, else those of `unitConfig`, else the enemy stats of the level. An
    /// `overrideStrength` below 0 is none. `unitMatchedInfo` is filled in when given.
    UnitState(const UnitTypeConfig& unit, UnitForm form, int level, const UnitConfig* unitConfig = nullptr,
              const UnitStats* overrideUnitStats = nullptr, int overrideStrength = -1, bool useAlwaysWall = true,
              UnitMatchedInfo* unitMatchedInfo = nullptr);

    /// 1 for a unit without an upgrade table.
    static int GetRankFromLevel(const UnitTypeConfig& unit, int level);
    /// 0 for a unit without an upgrade table.
    static int GetLevelFromRank(const UnitTypeConfig& unit, int rank);

    /// Replaces both the live stats and the start stats.
    void SetStats(const UnitStats& newStats);
    int GetAbilityLevel(UnitAbility ability) const { return ability == UnitAbility::Spell ? spellLevel : attackLevel; }

    /// A frozen unit counts as a wall.
    bool IsWall() const { return form == UnitForm::Wall || alwaysWall || frozen; }
    bool IsChargingAttack() const { return form != UnitForm::Base && !IsWall(); }
    bool IsMatched() const { return form > UnitForm::Base; }

    const UnitTypeConfig* unit;
    UnitForm form;
    int sortValue = 0;
    int level;
    int rank = 0;
    int attackLevel = 0;
    int spellLevel = 0;
    /// The footprint in cells.
    Vector2i size;
    /// The live values: `attackDelay` is the running countdown.
    SecuredUnitStats stats;
    /// The values that the form began with.
    SecuredUnitStats startStats;
    UnitElement element = UnitElement::NONE;
    bool doesNotTakeDamage = false;
    /// Hits and stuns pass through the unit.
    bool ethereal = false;
    bool alwaysWall = false;
    UnitTags tags = UnitTags::None;
    bool stunnable = true;
    bool frozen = false;
    /// The strength that returns when the unit thaws.
    int unfrozenStrength = 0;
    /// Where the countdown starts again after an attack.
    int resetAttackDelay = 0;
    int addedStrengthFromForm = 0;
    bool canBeTargeted = true;
};

}  // namespace grix
