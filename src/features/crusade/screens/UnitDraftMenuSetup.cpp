/*
 * Lists for an Archive the members of the two structs that hold the timing and look of the
 * creature drafts. Each member of both structs appears in exactly one list, so the header and
 * these lists have to change together: a field added to the header alone would never reach the
 * archive. The prison settings are nested: the outer struct passes creaturePrisonSetup as a single
 * member, and the four values inside it are listed by that struct's own Describe.
 */
#include "features/crusade/screens/UnitDraftMenuSetup.h"

#include "base/Archive.h"

namespace grix {

void CreasurePrisonSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, counterScalingDuration, counterMaxScale, boxScalingDuration, boxShakeMagnitude);
}

void UnitDraftMenuSetup::Describe(Archive& archive) {
    // The members are spread over five calls with no condition between them, so one run of
    // Describe covers the whole struct; where the split falls does not matter.
    GRIX_FIELDS(archive, delayBeforeStart, timeBetweenEachDraft, genericHideDuration, genericHideScaleCurve,
                spawnPositionCurve, spawnScaleCurve, spawnDuration, spawnEffect, pickPositionCurve, pickScaleCurve,
                pickDuration, pickEffectClicked, pickEffectApplied, dismissPositionCurve, dismissScaleCurve);
    GRIX_FIELDS(archive, dismissDuration, dismissEffect, timeBetweenLineupSpawns, timeAfterLineupSpawns,
                genericSpawnDuration, genericSpawnScaleCurve, slotAvailableEffect, sacrificedScaleCurve,
                sacrificedEffect, timeBeforeMovingCollection, timeAfterCollectionMoved, unitIconSacrificeScaleCurve,
                unitIconSacrificeDuration, unitIconSacrificEffect, skullIconAppearScaleCurve);
    GRIX_FIELDS(archive, skullIconAppearDuration, skullIconAppearEffect, creatureCollectionMoveCurve,
                creatureCollectionMoveDuration, creaturePrisonSetup, creatureBoxCreatureSpawnDuration,
                creatureBoxCreatureSpawnPositionCurve, creatureBoxCreatureSpawnScaleCurve,
                creatureBoxCreatureSpawnRotateCurve, creatureBoxSpawnDuration, creatureBoxSpawnPositionCurve,
                creatureBoxSpawnScaleCurve, creatureBoxSpawnRotateCurve, timeBetweenCreatureBoxSpawnAndZoomIn);
    GRIX_FIELDS(archive, creatureBoxZoomInDuration, creatureBoxZoomInPositionCurve, creatureBoxZoomInScaleCurve,
                creatureBoxZoomInRotateCurve, timeBetweenCreaturePickAndZoomOut, creatureBoxZoomOutDuration,
                creatureBoxZoomOutPositionCurve, creatureBoxZoomOutScaleCurve, creatureBoxZoomOutRotateCurve,
                creatureBoxOpenDuration, creatureBoxOpenPositionCurve, creatureBoxOpenScaleCurve,
                creatureBoxOpenRotateCurve, timeBetweenStartOpenAndCreatureSpawn);
    GRIX_FIELDS(archive, timeBeforeRevive, timeAfterRevive, timeBetweenShowLineupAndSlotIn, timeBeforeNextBoxOrClose);
}

}  // namespace grix
