#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/behaviors/UnitBehavior.h"
#include "battle/behaviors/movement/MoveRules.h"
#include "battle/definitions/UnitType.h"

namespace grix {

struct MoveBehaviorDefinition : UnitBehaviorDefinition {
    /// Also unstable while the jump plays.
    bool stableWhenNotMoving = false;
    /// Jump in the end-of-turn step, else a tick after the start-of-turn step.
    bool moveInStepEndTurn = true;
    /// A step without a fixed length is as long as the unit is wide or high.
    bool moveUnitSize = true;
    int fixedMoveStepX = 0;
    int fixedMoveStepY = 0;
    /// The pattern, as the digits of a number pad: 8 is forward, 2 back, 4 and 6 to the sides. Repeated.
    std::vector<int> moves;
    bool random = false;
    int randomMoveDistance = 0;
    bool useRandomConstraints = false;
    int randomMinX = 0;
    int randomMinY = 0;
    int randomMaxX = 0;
    int randomMaxY = 0;
    /// Jump on every n-th attempt that may move.
    int moveInterval = 1;
    bool killUnitsInTheWay = false;
    bool pauseIfUnitInTheWay = false;
    bool pauseIfStunned = true;
    bool pausedFromStart = false;
    /// Every unit of this type on the board is carried along.
    const UnitType* extraUnitsToMove = nullptr;
    bool showJumpPoints = true;
    /// Without it, only `moveEvent` and `moveAfterAttack` move the unit.
    bool autoMove = true;
    std::string pauseEvent;
    std::string unPauseEvent;
    /// Sent whenever the view should show the move state anew.
    std::string updateMoveEvent;
    /// Tries to jump at once.
    std::string moveEvent;
    std::string onMovedEvent;
    std::string onStartMoveEvent;
    bool avoidUnits = true;
    bool moveAfterAttack = false;
    bool canMoveOnExtraRow = false;
    /// Mirrors the whole pattern at one chance in two.
    bool randomlyInvertMoves = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, stableWhenNotMoving, moveInStepEndTurn, moveUnitSize, fixedMoveStepX,
                        fixedMoveStepY, moves, random, randomMoveDistance, useRandomConstraints, randomMinX, randomMinY,
                        randomMaxX, randomMaxY, moveInterval, killUnitsInTheWay, pauseIfUnitInTheWay, pauseIfStunned,
                        pausedFromStart, extraUnitsToMove, showJumpPoints, autoMove, pauseEvent, unPauseEvent,
                        updateMoveEvent, moveEvent, onMovedEvent, onStartMoveEvent, avoidUnits, moveAfterAttack,
                        canMoveOnExtraRow, randomlyInvertMoves);
};

/// Makes an enemy jump about its board on its own, turn after turn: by a pattern of steps or at random, with a marker
/// that shows the next jump. Scripted bosses steer it with new patterns. A unit has at most one.
class MoveBehavior final : public DefinedBehavior<MoveBehaviorDefinition> {
public:
    MoveBehavior(Definition populated, Unit& unit);

    void Destroy() override;
    void FixedUpdate() override;
    void StepStartTurn() override;
    void StepEndTurn() override;
    void PostStepEndTurn() override;
    void OnUnitMoved() override { isMoving = true; }
    void OnSpawnedAndStill() override;
    void OnEvent(std::string_view eventName) override;
    void OnAttackDone(Skill& skill) override;
    void OnDisable() override;
    bool IsStable() override;

    /// Replaces the pattern and chooses the next jump from it at once. The place in the pattern stays.
    void SetMoves(const std::vector<int>& sequence);
    void SetMoveIndex(int index) { currentMoveIndex = index; }
    void Pause(bool doPause);
    void RemoveTarget(bool onlyVisual) { marker.Remove(onlyVisual); }

    Vector2i GetNextTeleport() const { return nextTeleport; }
    bool IsPaused() const { return paused; }

private:
    void ReadInstanceData();
    void ConvertMoves(const std::vector<int>& digits);
    void GenerateTeleportPos();
    void TryMove();
    void MoveExtraUnits(std::vector<std::pair<Unit*, Vector2i>>& carried, Vector2i offset);
    void UpdateTarget(bool force);
    RandomMoveSettings GetRandomSettings() const;

    Board& myBoard;
    Vector2i nextTeleport = {-1, -1};
    OrderedMap<std::string, int> instanceDataInts;
    OrderedMap<std::string, bool> instanceDataBools;
    bool doMove = false;
    int moveFrameDelay = 0;
    /// The attempts that passed `CanMove`.
    int moveTurn = 0;
    int moveInterval;
    bool random;
    bool useRandomConstraints;
    bool moveUnitSize;
    /// A move after an attack waits for the next end-of-turn step.
    bool doMoveInStepEndTurn = false;
    int randomMinX;
    int randomMaxX;
    int randomMinY;
    int randomMaxY;
    int fixedMoveStepX;
    int fixedMoveStepY;
    /// Moved, and the move not yet finished here.
    bool isMoving = false;
    int currentMoveIndex = 0;
    std::vector<Vector2i> movepattern;
    bool paused = false;
    CellList& activeTargets;
    MoveTargetMarker marker;
    bool invertMoves = false;
};

}  // namespace grix
