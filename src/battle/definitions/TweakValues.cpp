/*
 * Passes the battle's tuning values through the archive, then checks the three that movement
 * depends on. The fields are visited group by group in the order they stand here, and the same
 * listing serves reading and writing. The check has to stay last, since it judges the values that
 * the listing has just filled in.
 */
#include "battle/definitions/TweakValues.h"

#include "base/Archive.h"

namespace grix {

void TweakValues::Describe(Archive& archive) {
    ZTContentAsset::Describe(archive);
    GRIX_FIELDS(archive, slotWeight, yWeight, gridSpacingX, gridSpacingY, yOffsetFraction, yOffsetLargeFraction,
                baselineDistance, baselineEnemyDistance, baselineUnitDistance, boardSpacing2, baselineDistance2,
                baselineEnemyDistance2, baselineUnitDistance2, regularUnitScale);
    // Some delays come in pairs, such as `attackDelay` and `attackDelayForIntroSequence`. Each is
    // a field of its own, so tuning one leaves the other as it was.
    GRIX_FIELDS(archive, attackingUnitScale, attackDelay, attackDelayForIntroSequence, mergeStartDelay, mergeTime,
                spawnDelay, reinforceMovementSpeed, sortingMovementSpeed, playerTurnIndicatorDelay, startEnemiesDelay,
                startEnemiesDelayForIntroSequence, startFriendliesDelay, startFriendliesDelayForIntroSequence,
                startPlayerTurnDelay);
    GRIX_FIELDS(archive, playerBeforeDotsDelay, playerBeforeGrowDelay, playerAttackDelay,
                playerAttackDelayForIntroSequence, enemyBeforeDotsDelay, enemyBeforeGrowDelay, minFramesInEnemyTurn,
                minFramesInEnemyTurnForIntroSequence, enemyAfterGrowDelay, enemyAfterDelayDownDelay,
                playerAfterGrowDelay, playerAfterDelayDownDelay, introGrowDelay, delayBeforeAiAttackInIntro);
    GRIX_FIELDS(archive, startEnemyTurnDelay, enemyTurnDelay, coinFlipDurationInSeconds, movesBeforeDynamicMoveTutorial,
                spamInputCountBeforeTutorial, numTimesToShowMoveCountTutorial, tutorialButtonDisabledTime,
                defaultCameraPosition, moveEase, switchTargetsMoveEase, introEase, finalHitSecondsTilImpact,
                finalHitSecondsAfterImpact, finalHitZoomInEase);
    GRIX_FIELDS(archive, finalHitZoomOutEase, finalHitLookAtFractionX, finalHitLookAtFractionY, finalHitZoomInDistance,
                finalHitZoomOutDelay, zoomOnHeroDistance, zoomOnHeroFocusOffset, zoomOnHeroDelay, zoomedOnHeroDuration,
                chestDroppedScreenPositionY, tweenToBossOutroCameraDuration, moveHintDelay, moveHintTime, playerBotAi);
    GRIX_FIELDS(archive, delayBetweenCreatureBoxAndDraftSequence, delayBetweenCreatureBoxAndPause, enableDevTweaks,
                waitForStableFrameSkipPlayer, waitForStableFrameSkipEnemy, dontScaleDownIntoMatch);

    // With any of these at 0 a unit would never arrive, and the battle would wait for it forever.
    if (archive.IsReading() && (mergeTime <= 0 || reinforceMovementSpeed <= 0 || sortingMovementSpeed <= 0)) {
        // One bad value is enough: speeds of 5 with a `mergeTime` of 0 fail, and so does any
        // negative. The message names all three fields, not the culprit. Writing skips the check.
        archive.Fail("mergeTime, reinforceMovementSpeed and sortingMovementSpeed must be above 0");
    }
}

}  // namespace grix
