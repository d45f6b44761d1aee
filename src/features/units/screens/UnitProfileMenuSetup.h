#pragma once

#include "content/ZTContentAsset.h"
#include "engine/math/Curve.h"
#include "engine/scene/Ref.h"

namespace grix {

/// The designers' durations and curves of the unit profile's presentations: the rank-up sequence with its ability
/// popups, and the maxed-out celebration with the transmutation of the shards. Every value has a default; the asset
/// may replace any of them.
struct UnitProfileMenuSetup : ZTContentAsset {
    // Rank-up
    float startRankUpToAbilityPopup = 2;
    float abilityPopupCloseDelay = 1;
    float abilityPopupCloseDuration = 0.5f;
    float tapToTriggerAbilityEffect = 0.5f;
    float triggerAbilityEffectToUnlockEffect = 1.5f;
    float unlockEffectToXpReward = 1.5f;

    // Maxed out
    /// With cheats on, the celebration plays again and again.
    bool loopSequence = false;
    float celebratoryMessageDuration = 3;
    float gemScaleUpDuration = 0.25f;
    engine::Curve gemScaleUpCurve = engine::Curve::Linear();
    float timeBeforeProgressToGemCountUp = 0.25f;
    float progressToGemCountUp = 1;
    float gemProgressBarScaleDownDuration = 0.25f;
    engine::Curve gemProgressBarScaleDownCurve = engine::Curve::Linear();
    float gemConversionGroupScaleInDuration = 0.25f;
    engine::Curve gemConversionGroupScaleInCurve = engine::Curve::Linear();
    float maxedOutSignScaleInDuration = 0.25f;
    engine::Curve maxedOutSignScaleInCurve = engine::Curve::Linear();
    float timeBeforeGemConversion = 2.5f;
    float gemConversionInTransitionDuration = 0.5f;
    engine::Curve gemConversionMoveInCurve = engine::Curve::Linear();
    float unitScaleOutDuration = 0.25f;
    engine::Curve unitScaleOutCurve = engine::Curve::Linear();
    float maxedOutSignScaleOutDuration = 0.25f;
    engine::Curve maxedOutSignScaleOutCurve = engine::Curve::Linear();
    float maxedOutMessageScaleOutDuration = 0.25f;
    engine::Curve maxedOutMessageScaleOutCurve = engine::Curve::Linear();
    float gemConversionOutTransitionDuration = 0.5f;
    engine::Curve gemConversionScaleOutCurve = engine::Curve::Linear();
    engine::Curve gemConversionMoveOutCurve = engine::Curve::Linear();
    float unitScaleInDuration = 0.25f;
    engine::Curve unitScaleInCurve = engine::Curve::Linear();
    /// Played at the conversion item when keys are won.
    OptionalRef<Node> gemConvertItemEffect;
    float maxedOutCountupTimePerGem = 0.01f;
    float maxedOutMaxCountupTime = 0.25f;

    void Describe(Archive& archive) override;
};

}  // namespace grix
