/*
 * Hands the timings and curves of the rank-up sequence and the maxed-out celebration to the
 * archive in three groups, so that an asset can replace the defaults which the header gives them.
 */
#include "features/units/screens/UnitProfileMenuSetup.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"

namespace grix {

void UnitProfileMenuSetup::Describe(Archive& archive) {
    // The names must match the members of the struct; a new member has to be added to one of these
    // lists too, or it keeps its default whatever the asset holds.
    GRIX_FIELDS(archive, startRankUpToAbilityPopup, abilityPopupCloseDelay, abilityPopupCloseDuration,
                tapToTriggerAbilityEffect, triggerAbilityEffectToUnlockEffect, unlockEffectToXpReward);
    GRIX_FIELDS(archive, loopSequence, celebratoryMessageDuration, gemScaleUpDuration, gemScaleUpCurve,
                timeBeforeProgressToGemCountUp, progressToGemCountUp, gemProgressBarScaleDownDuration,
                gemProgressBarScaleDownCurve, gemConversionGroupScaleInDuration, gemConversionGroupScaleInCurve,
                maxedOutSignScaleInDuration, maxedOutSignScaleInCurve, timeBeforeGemConversion);
    GRIX_FIELDS(archive, gemConversionInTransitionDuration, gemConversionMoveInCurve, unitScaleOutDuration,
                unitScaleOutCurve, maxedOutSignScaleOutDuration, maxedOutSignScaleOutCurve,
                maxedOutMessageScaleOutDuration, maxedOutMessageScaleOutCurve, gemConversionOutTransitionDuration,
                gemConversionScaleOutCurve, gemConversionMoveOutCurve, unitScaleInDuration, unitScaleInCurve,
                gemConvertItemEffect, maxedOutCountupTimePerGem, maxedOutMaxCountupTime);
}

}  // namespace grix
