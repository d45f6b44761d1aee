/*
 * Plain data for the draft animations, with no logic besides Describe. Timings and curves have
 * usable defaults here, so a setup into which nothing was loaded still holds a full set of
 * numbers, while the effect references start out empty. The fields come in groups, one per
 * animated step, that pair a duration with the curves for position, scale or rotation; the
 * timeBefore, timeBetween and timeAfter fields are the pauses around those steps. A new field also
 * needs an entry in Describe.
 */
#pragma once

#include "content/ZTContentAsset.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace grix {

/// How the crusade's prison counter and box answer a creature taken or freed: the counter swells, the box shakes.
struct CreasurePrisonSetup {
    float counterScalingDuration = 0.25f;
    // A factor, not an amount to add: 1.4 stands for 140 % of the normal size.
    float counterMaxScale = 1.4f;
    float boxScalingDuration = 0.3f;
    // The z part is zero, so by default the shake has the same strength along x and y and none in
    // depth.
    Vector3 boxShakeMagnitude = Vector3(6, 6, 0);

    void Describe(Archive& archive);
};

/// The timings, curves and effects of the crusade's creature drafts, designed once and shared by the draft picker and
/// the crusade's post-game block. Durations are seconds.
struct UnitDraftMenuSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    float delayBeforeStart = 0.5f;
    float timeBetweenEachDraft = 0.5f;
    float genericHideDuration = 0.25f;
    // Falls in a straight line from 1 to 0, so it stands at 0.5 half way. The two sacrifice scale
    // curves share this default because they too shrink something away; the remaining curves
    // default to EaseInOut.
    engine::Curve genericHideScaleCurve = engine::Curve::Linear(0, 1, 1, 0);
    engine::Curve spawnPositionCurve = engine::Curve::EaseInOut();
    engine::Curve spawnScaleCurve = engine::Curve::EaseInOut();
    float spawnDuration = 0.35f;
    // Like the other effects here, this may stay unset, so code that plays it has to check for a
    // node first.
    OptionalRef<Node> spawnEffect;
    engine::Curve pickPositionCurve = engine::Curve::EaseInOut();
    engine::Curve pickScaleCurve = engine::Curve::EaseInOut();
    float pickDuration = 0.4f;
    OptionalRef<Node> pickEffectClicked;
    OptionalRef<Node> pickEffectApplied;
    engine::Curve dismissPositionCurve = engine::Curve::EaseInOut();
    engine::Curve dismissScaleCurve = engine::Curve::EaseInOut();
    float dismissDuration = 0.3f;
    OptionalRef<Node> dismissEffect;
    float timeBetweenLineupSpawns = 0.15f;
    float timeAfterLineupSpawns = 0.5f;
    float genericSpawnDuration = 0.25f;
    engine::Curve genericSpawnScaleCurve = engine::Curve::EaseInOut();
    OptionalRef<Node> slotAvailableEffect;
    engine::Curve sacrificedScaleCurve = engine::Curve::Linear(0, 1, 1, 0);
    OptionalRef<Node> sacrificedEffect;
    float timeBeforeMovingCollection = 0.75f;
    float timeAfterCollectionMoved = 0.5f;
    engine::Curve unitIconSacrificeScaleCurve = engine::Curve::Linear(0, 1, 1, 0);
    float unitIconSacrificeDuration = 0.25f;
    OptionalRef<Node> unitIconSacrificEffect;
    engine::Curve skullIconAppearScaleCurve = engine::Curve::EaseInOut();
    float skullIconAppearDuration = 0.25f;
    OptionalRef<Node> skullIconAppearEffect;
    engine::Curve creatureCollectionMoveCurve = engine::Curve::EaseInOut();
    float creatureCollectionMoveDuration = 0.4f;
    CreasurePrisonSetup creaturePrisonSetup;
    // The creature has its own duration and curves, apart from those of the box below, so the two
    // can be tuned without touching each other.
    float creatureBoxCreatureSpawnDuration = 0.4f;
    engine::Curve creatureBoxCreatureSpawnPositionCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxCreatureSpawnScaleCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxCreatureSpawnRotateCurve = engine::Curve::EaseInOut();
    float creatureBoxSpawnDuration = 0.4f;
    engine::Curve creatureBoxSpawnPositionCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxSpawnScaleCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxSpawnRotateCurve = engine::Curve::EaseInOut();
    float timeBetweenCreatureBoxSpawnAndZoomIn = 0.3f;
    float creatureBoxZoomInDuration = 0.35f;
    engine::Curve creatureBoxZoomInPositionCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxZoomInScaleCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxZoomInRotateCurve = engine::Curve::EaseInOut();
    float timeBetweenCreaturePickAndZoomOut = 0.3f;
    float creatureBoxZoomOutDuration = 0.35f;
    engine::Curve creatureBoxZoomOutPositionCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxZoomOutScaleCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxZoomOutRotateCurve = engine::Curve::EaseInOut();
    float creatureBoxOpenDuration = 0.3f;
    engine::Curve creatureBoxOpenPositionCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxOpenScaleCurve = engine::Curve::EaseInOut();
    engine::Curve creatureBoxOpenRotateCurve = engine::Curve::EaseInOut();
    // Counted from the start of the opening, not from its end: with the defaults the box is open
    // after 0.3 s and the creature follows at 0.5 s, 0.2 s later.
    float timeBetweenStartOpenAndCreatureSpawn = 0.5f;
    float timeBeforeRevive = 1;
    float timeAfterRevive = 0.75f;
    float timeBetweenShowLineupAndSlotIn = 0.5f;
    float timeBeforeNextBoxOrClose = 2;
};

}  // namespace grix
