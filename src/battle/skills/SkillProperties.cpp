/*
 * Builds and copies the record of values that a cast carries. The public constructor and `Copy`
 * both go through `Init`, which sets the current and the start values together. `Copy` then
 * carries over by hand some fields that `Init` has no parameter for, so a new field needs its own
 * line there to survive a copy.
 */
#include "battle/skills/SkillProperties.h"

#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/units/Unit.h"

namespace grix {

SkillProperties::SkillProperties(Unit& source, int strength, int spellPower, int critChance, int rank,
                                 const std::optional<UnitAbilityStats>& skillStats, int abilityLevel, int sourceRank,
                                 Vector2i sourcePositionOffset) {
    Vector2i cell = source.GetPosition() + sourcePositionOffset;
    // Counted from the unit's own column, widths 1 and 2 add 0 and widths 3 and 4 add 1, so an
    // even width takes the lower of its two middle columns.
    cell.x += (source.size().x + 1) / 2 - 1;

    // The potency is read from the source's board here, whereas `Copy` hands on the value already
    // stored.
    Init(&source, strength, spellPower, critChance, CoordinateConverter::BoardToGame(cell, source.board), cell,
         source.GetAttackDirection(), rank, Vector2i::Zero, skillStats, abilityLevel, sourceRank,
         source.board.heroStats.stats.potency);
}

SkillProperties SkillProperties::Copy() const {
    SkillProperties copy;
    // The current values become the copy's start values too: a cast that began with strength 10
    // and has 4 left gives a copy that starts at 4.
    copy.Init(source, strength, spellPower, critChance, startPosition, sourcePosition, direction, rank, overrideSize,
              skillStats, abilityLevel, sourceUnitRank, potency);
    copy.overrideTargets = overrideTargets;
    // Has to follow `Init`, which sets the view from the unit and would overwrite this one.
    copy.sourceView = sourceView;
    copy.overrideAttackLocator = overrideAttackLocator;
    copy.targetElement = targetElement;
    copy.luckyResult = luckyResult;
    copy.skipBaseline = skipBaseline;
    copy.disableSecondaryEffects = disableSecondaryEffects;
    return copy;
}

void SkillProperties::Init(Unit* newSource, int newStrength, int newSpellPower, int newCritChance,
                           Fix64Vector2 newStartPosition, Vector2i newSourcePosition, BoardDirection newDirection,
                           int newRank, Vector2i newOverrideSize, const std::optional<UnitAbilityStats>& newSkillStats,
                           int newAbilityLevel, int sourceRank, int newPotency) {
    source = newSource;
    sourceView = source != nullptr ? source->view : nullptr;
    damageSource = DamageSource(source);
    startPosition = newStartPosition;
    sourcePosition = newSourcePosition;
    direction = newDirection;
    overrideSize = newOverrideSize;

    strength = startStrength = newStrength;
    spellPower = startSpellPower = newSpellPower;
    critChance = newCritChance;
    potency = newPotency;
    if (newSkillStats) {
        skillStats = startSkillStats = newSkillStats;
    }

    rank = newRank;
    abilityLevel = newAbilityLevel;
    // A rank of 0 counts as given. With a negative rank and no unit state to read, the field keeps
    // what it held, which is 0 on a fresh record.
    if (sourceRank >= 0) {
        sourceUnitRank = sourceRank;
    } else if (source != nullptr && source->unitState) {
        sourceUnitRank = source->unitState->rank;
    }
}

Fix64Vector2 SkillProperties::GetDirection() const {
    switch (direction) {
        case BoardDirection::Forward:
            return Fix64Vector2::up;
        case BoardDirection::Back:
            return Fix64Vector2::down;
        case BoardDirection::Left:
            return Fix64Vector2::left;
        case BoardDirection::Right:
            return Fix64Vector2::right;
        default:
            return Fix64Vector2::zero;
    }
}

}  // namespace grix
