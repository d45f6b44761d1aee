#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "battle/behaviors/movement/MoveRules.h"

namespace grix {

struct MoveBehavior2Definition : UnitBehaviorDefinition {
    bool stableWhenNotMoving = false;
    bool moveInStepEndTurn = true;
    /// Carried with the data.
    bool moveUnitSize = true;
    /// The patrol's step; below 1 the unit stays. Random jumps keep to steps of this length too.
    int fixedMoveStepX = 0;
    int fixedMoveStepY = 0;
    /// Random jumps keep the unit's row.
    bool stayOnY = false;
    bool random = false;
    /// Only the first jump is random; then the unit patrols on in that direction.
    bool randomFirstMoveOnly = false;
    /// A unit on the target trades places with the mover.
    bool swapUnitInTheWay = false;
    int randomMoveDistance = 0;
    bool useRandomConstraints = false;
    int randomMinX = 0;
    int randomMinY = 0;
    int randomMaxX = 0;
    int randomMaxY = 0;
    int moveInterval = 1;
    bool killUnitsInTheWay = false;
    bool pauseIfUnitInTheWay = false;
    bool pauseIfStunned = true;
    /// Only `Pause(false)` starts it then.
    bool pausedFromStart = false;
    bool showJumpPoints = true;
    bool autoMove = true;
    bool avoidUnits = true;
    bool moveAfterAttack = false;
    bool canMoveOnExtraRow = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, stableWhenNotMoving, moveInStepEndTurn, moveUnitSize, fixedMoveStepX,
                        fixedMoveStepY, stayOnY, random, randomFirstMoveOnly, swapUnitInTheWay, randomMoveDistance,
                        useRandomConstraints, randomMinX, randomMinY, randomMaxX, randomMaxY, moveInterval,
                        killUnitsInTheWay, pauseIfUnitInTheWay, pauseIfStunned, pausedFromStart, showJumpPoints,
                        autoMove, avoidUnits, moveAfterAttack, canMoveOnExtraRow);
};

/// Makes a unit patrol left and right along its row, or jump at random, and perhaps trade places with whoever stands
/// on its target. A leaner sibling of `MoveBehavior`, without patterns and unit events.
class MoveBehavior2 final : public DefinedBehavior<MoveBehavior2Definition> {
public:
    MoveBehavior2(Definition populated, Unit& unit);

    void Destroy() override;
    void FixedUpdate() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void OnUnitMoved() override { isMoving = true; }
    void OnSpawnedAndStill() override;
    void OnAttackDone(Skill& skill) override;
    void OnDisable() override;
    bool IsStable() override;

    void Pause(bool doPause);

    Vector2i GetNextTeleport() const { return nextTeleport; }

private:
    void GenerateTeleportPos();
    Vector2i GetPatrolTarget(Vector2i current);
    void TryMove();
    void SwapWithUnitInTheWay(Vector2i from);
    void UpdateTarget(bool force);

    Board& myBoard;
    Vector2i nextTeleport = {-1, -1};
    bool doMove = false;
    int moveFrameDelay = 0;
    int moveTurn = 0;
    int moveInterval;
    bool useRandomConstraints;
    bool moveUnitSize;
    bool doMoveInStepEndTurn = false;
    bool isMoving = false;
    bool paused = false;
    bool random;
    /// The way the patrol goes.
    bool movingLeft = false;
    CellList& activeTargets;
    MoveTargetMarker marker;
};

}  // namespace grix
