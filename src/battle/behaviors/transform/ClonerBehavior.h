#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/CellList.h"
#include "battle/definitions/UnitType.h"

namespace grix {

class Board;

struct ClonerBehaviorDefinition : UnitBehaviorDefinition {
    /// The type of the copy.
    const UnitType* attackUnit = nullptr;
    /// Carried with the data.
    int teleportInterval = 0;
    int attackInterval = 0;

    /// Set on the asset only.
    void Describe(Archive& archive) override;
};

/// After each attack the unit picks a free cell beside it, shows it, and at the end of the turn spawns a copy of
/// itself there. The cloners of a board reserve their cells in one shared list, so no two pick the same.
class ClonerBehavior final : public DefinedBehavior<ClonerBehaviorDefinition> {
public:
    ClonerBehavior(Definition populated, Unit& unit);

    void OnSpawnedAndStill() override { startTurn = true; }
    void StepStartTurn() override;
    void OnAttackDone(Skill& /*skill*/) override { attackedLastTurn = true; }
    void FixedUpdate() override { UpdateHint(); }
    void StepEndTurn() override;
    void Destroy() override;

    /// Writes a random free cell beside the unit, or (-1, -1) and false when there is none.
    bool FindFreeAdjacentSlot(Vector2i& point);
    /// Whether the block is free of units, holes and reservations.
    bool CheckSurrounding(Vector2i pos, Vector2i unitSize) const;
    void AddUsedPositions(Vector2i startPos);
    void RemoveUsedPositions(Vector2i startPos);
    void UpdateHint();
    void RemoveTarget();

private:
    bool FootprintIsTaken(Vector2i startPos) const;
    void ShowTarget();

    Board& myBoard;
    Vector2i mySpawnSlot = {-1, -1};
    bool foundSlotToSpawn = false;
    bool startTurn = false;
    bool attackedLastTurn = false;
    CellList& usedPositions;
    /// The marker was hidden for a stun.
    bool stunned = false;
    bool showingTarget = false;
    Vector2i previousSpawnSlot = {0, 0};
};

}  // namespace grix
