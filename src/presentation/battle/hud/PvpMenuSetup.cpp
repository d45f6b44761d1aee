/*
 * Lists every field of the settings asset for the archive and does nothing else; the struct is
 * plain data, so a field added to the header has to be named here as well for the archive to see
 * it.
 */
#include "presentation/battle/hud/PvpMenuSetup.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"

namespace grix {

void PvpMenuSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, test, timeBetweenShowAndReward, timeBetweenRewardAndNextRewardSlot,
                timeBetweenRewardAndRatingTextPopup, duelRewardScaleDuration, duelRewardScaleCurve, textBlueprint,
                textAppearDuration, textAppearCurve, textShowDuration, textHideDuration, textHideCurve,
                timeBetweenDuelTransitions, duelAppearDuration, duelAppearTween, overrideLeaderboardPosition, position,
                numParticipants, gcTurnCounterScale, gcTurnPosition, gcTurnCounter, gcTurnCounterBGTop,
                gcTurnCounterBGBottom);
}

}  // namespace grix
