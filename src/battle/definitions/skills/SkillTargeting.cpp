/*
 * Names the targeting fields for the archive, from the footprint and the cell filter up to the
 * whole targeting record.
 */
#include "battle/definitions/skills/SkillTargeting.h"

namespace grix {

void TargetSize::Describe(Archive& archive) {
    GRIX_FIELDS(archive, size, canMultiHitUnit, extraGrowWithUnit, growWithEvolve);
}

void TargetFilter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unique, canHitBaseline, canHitUnit, mustHitStunnable, mustHitAttacking, canHitEthereal,
                canHitInvulnerable, canHitWall, canHitFrozen, canHitSelf, isDrawnToTaunt, prioritizeStunned,
                mustHitTileEffects, canHitEmptyTile, flameSeeking, canHitTileThatDisablesTileEffects);
}

// The main and the fallback filter have the same type, so a field added to the filter's list
// applies to both.
void SkillTargetingData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, hitsEnemiesOrFriends, canStartSkillWithoutTargets, filter, fallbackFilter, targeters, mover,
                targetSize, data);
}

}  // namespace grix
