/*
 * Lists the fields that each unlock record hands to an Archive. Unlocks is built from the other
 * two records, and TutorialLocation holds a SimpleLock as its trigger, so their field lists also
 * matter for the whole table.
 */
#include "content/catalogue/Unlocks.h"

#include "battle/definitions/UnitType.h"
#include "content/catalogue/Location.h"

namespace grix {

void SimpleLock::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unlockAfterLocation, heroLevel);
}

void TutorialLocation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, trigger, location, popup, tutorialPopupId);
}

void Unlocks::Describe(Archive& archive) {
    // The calls are split only into groups; together they name every field that Unlocks itself
    // declares. A new field has to be added to one of them to reach the archive.
    GRIX_FIELDS(archive, unlock2x2, unlockDelete, unlockWalls, unlockMoves, unlockReinforce, unlockColorBomb, unlockTL);
    GRIX_FIELDS(archive, unlockGameSpeedSetting, unlockGameSpeedSettingQuick, unlockAutoPlay);
    GRIX_FIELDS(archive, unlockGuilds, unlockFreeChests, unlockStore, unlockGuildDonate, unlockSettings);
    GRIX_FIELDS(archive, unlockWorldMenu, unlockTutorialMenu, unlockBoostsPreGame);
    GRIX_FIELDS(archive, loadingScreenDlcWall, ingameDlcWall, everythingDlcWall);
    GRIX_FIELDS(archive, unlockEnemyLowHpTutorialLocation, unlockDynamicMoveCounterTutorial, stopShowingMoveHintsAfter);
    GRIX_FIELDS(archive, fallbackSunBurstTutorialAfterLocation, progressTutorials);
    GRIX_FIELDS(archive, ftueUnlockedUnits, matchFiveUnit, matchFiveUnitNerfEnabled);
}

}  // namespace grix
