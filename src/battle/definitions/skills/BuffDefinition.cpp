/*
 * Passes the identity and presentation fields of buffs and tile effects to the archive, for
 * reading and writing.
 */
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

void BuffDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, effectBlueprint, effectSync, effectSyncTime);
}

void TileEffectDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, effectReference, startTurnEffectReference);
}

}  // namespace grix
