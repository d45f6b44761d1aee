/*
 * Names the fields of a skill rank and its parts for the archive, the same list serving reading
 * and writing.
 */
#include "battle/definitions/skills/SkillRank.h"

namespace grix {

// The random bounds are half-open: at least 30 and below 60 admits the draws 30 to 59, and the
// defaults 0 and 100 admit every draw.
void SkillBehaviorWrapper::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, rankRequirement, disableAtRank, activeIfRandomAtLeast, activeIfRandomBelow,
                activeIfRandomAtLeastLuck, activeIfRandomBelowLuck, definition, data);
}

void SkillSplits::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fixedNumSplits, strengthNumSplits, spellPowerNumSplits, skillEvolveNumSplits,
                skillPowerNumSplits, rollForExtraSplits, targetNumSplits, overrideTargetsNumSplits, largeUnitMultiplier,
                largeUnitAdded, finalSplitsDivider, useDividerRemainder, capWithEvolve, divideStrength,
                divideSpellPower, delayBetween);
}

void SkillMetadata::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectBlueprint, overrideColor, color);
}

void SkillTriggers::Describe(Archive& archive) {
    GRIX_FIELDS(archive, afterAttackDelay, onFuse, onAttackUnitFormed, onWallUnitFormed, onEndTurn,
                onEndTurnBeforeAttacks, onDeath, onWallDeath, onDamageTaken, onDeathByTargetedSkill,
                onDeathAfterAttack);
}

// Splits, metadata, triggers and behaviours each have their own list above, so a new setting in
// one of them belongs there.
void SkillRank::Describe(Archive& archive) {
    GRIX_FIELDS(archive, manaCost, splits, metadata, triggers, behaviors, filterModifiers);
}

}  // namespace grix
