/*
 * Describes the intro battle's dialogs and timings to the archive, for both directions.
 */
#include "battle/definitions/IntroSetup.h"

#include "base/Archive.h"

namespace grix {

// A dialog is a plain struct with no base class to describe first.
void IntroSetup::Dialog::Describe(Archive& archive) {
    GRIX_FIELDS(archive, metaTutorial, delay, duration);
}

void IntroSetup::Describe(Archive& archive) {
    ZTContentAsset::Describe(archive);
    // The member names double as the data keys, so renaming one cuts it off from values already
    // stored.
    GRIX_FIELDS(archive, dialogs, stepDelaySeconds, delayBeforeStart, delayBeforeEnemiesInPortal, delayBeforeCloseUp,
                closeUpDuration, delayBeforeEnemiesStepOutOfPortal, delayBeforeShowingAttackPopup, delayBeforeAttack,
                portalRaiseDuration, portalRaiseSlowdown, portalToEnemyUnitSpawn, enemyUnitSpawnToReinforce,
                zozazPickupWeaponDelay);
    GRIX_FIELDS(archive, dragonTriggerTurn, dragonDelay, dragonSlowdownDelay, dragonSlowdownFactor,
                dragonSlowdownDuration, fastForwardOverlayDarkening, fastForwardTransitionDuration);
}

}  // namespace grix
