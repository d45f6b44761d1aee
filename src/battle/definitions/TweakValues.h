#pragma once

#include <string>

#include "content/ZTContentAsset.h"
#include "core/math/Fix64.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace grix {

/// The timings, spacings and camera values of a battle. There is one, in the global data. Whole-number delays count
/// logic ticks; other times are seconds. The rules read the fixed-point distances, the views the floats.
struct TweakValues : ZTContentAsset {
    // A free cell's weight in a generated wave: the first, plus the second for each row between it and the far row
    int slotWeight = 1;
    int yWeight = 0;

    // Layout
    /// The size of a cell in the world.
    float gridSpacingX = 2;
    float gridSpacingY = 2;
    /// How far a unit is drawn from the middle of its cells, for each row of its height.
    float yOffsetFraction = 0;
    float yOffsetLargeFraction = 0;
    float baselineDistance = 0;
    float baselineEnemyDistance = 0;
    /// How far behind the board the hints of coming units stand.
    float baselineUnitDistance = 0;
    /// The gap between the boards, in cells.
    Fix64 boardSpacing2{0.2f};
    /// From a board's last row to its back line, in cells.
    Fix64 baselineDistance2;
    Fix64 baselineEnemyDistance2;
    Fix64 baselineUnitDistance2;
    float regularUnitScale = 1;
    float attackingUnitScale = 1;

    // Units
    /// From 2 on, the attack phase starts one attack in this many ticks.
    int attackDelay = 34;
    int attackDelayForIntroSequence = 70;
    /// From a match until its units begin to merge.
    int mergeStartDelay = 0;
    Fix64 mergeTime{0.2f};
    /// How long a unit rests after it has taken a new form.
    int spawnDelay = 40;
    /// Cells per tick.
    Fix64 reinforceMovementSpeed{0.25f};
    Fix64 sortingMovementSpeed{0.15f};

    // The pauses of a turn
    int playerTurnIndicatorDelay = 0;
    int startEnemiesDelay = 0;
    int startEnemiesDelayForIntroSequence = 0;
    int startFriendliesDelay = 0;
    int startFriendliesDelayForIntroSequence = 0;
    int startPlayerTurnDelay = 0;
    int playerBeforeDotsDelay = 0;
    int playerBeforeGrowDelay = 0;
    int playerAttackDelay = 0;
    int playerAttackDelayForIntroSequence = 0;
    int enemyBeforeDotsDelay = 0;
    int enemyBeforeGrowDelay = 0;
    int minFramesInEnemyTurn = 0;
    int minFramesInEnemyTurnForIntroSequence = 0;
    int enemyAfterGrowDelay = 0;
    int enemyAfterDelayDownDelay = 0;
    int playerAfterGrowDelay = 0;
    int playerAfterDelayDownDelay = 0;
    int introGrowDelay = 0;
    int delayBeforeAiAttackInIntro = 0;
    int startEnemyTurnDelay = 0;
    /// After a wave has spawned, on either side.
    int enemyTurnDelay = 25;
    float coinFlipDurationInSeconds = 3;

    // Tutorials
    /// Invalid moves before the move tutorial shows.
    int movesBeforeDynamicMoveTutorial = 2;
    int spamInputCountBeforeTutorial = 4;
    int numTimesToShowMoveCountTutorial = 3;
    float tutorialButtonDisabledTime = 1;

    // The camera, and the final hit of a victory
    Vector3 defaultCameraPosition;
    Curve moveEase;
    Curve switchTargetsMoveEase;
    Curve introEase;
    float finalHitSecondsTilImpact = 0;
    float finalHitSecondsAfterImpact = 0;
    Curve finalHitZoomInEase;
    Curve finalHitZoomOutEase;
    float finalHitLookAtFractionX = 0;
    float finalHitLookAtFractionY = 0;
    float finalHitZoomInDistance = 0;
    float finalHitZoomOutDelay = 0;
    float zoomOnHeroDistance = 0;
    Vector3 zoomOnHeroFocusOffset;
    float zoomOnHeroDelay = 0;
    float zoomedOnHeroDuration = 0;
    float chestDroppedScreenPositionY = 0;
    float tweenToBossOutroCameraDuration = 0.5f;

    // Help for the player
    /// Idle time before a move is hinted.
    float moveHintDelay = 5;
    float moveHintTime = 1;
    /// The AI config of auto play.
    std::string playerBotAi;

    // The crusade's draft
    float delayBetweenCreatureBoxAndDraftSequence = 2.5f;
    float delayBetweenCreatureBoxAndPause = 2.5f;

    // For developers; the first switches the others on
    bool enableDevTweaks = false;
    int waitForStableFrameSkipPlayer = 0;
    int waitForStableFrameSkipEnemy = 0;
    bool dontScaleDownIntoMatch = false;

    void Describe(Archive& archive) override;
};

}  // namespace grix
