#pragma once

#include <string>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/CellList.h"

namespace grix {

class Board;
class GameEvents;

struct VolcanoBehaviorDefinition : UnitBehaviorDefinition {
    /// The size of the area that it aims at.
    int aoeX = 1;
    int aoeY = 1;
    /// The rows and columns that the area's corner may take; empty for all.
    std::vector<int> allowedRows;
    std::vector<int> allowedColumns;
    /// Taunting units draw the area.
    bool isDrawnToTaunt = false;
    /// Played when it turns to a new area.
    std::string turnSFX;
    /// Keep off cells under a stun effect and stunned taunters, and hide the hint while stunned.
    bool avoidStunnedTargets = true;
    bool allowHittingLastRow = true;
    /// The unit's own column is allowed too.
    bool sameColumn = false;
    /// Without it, a unit that an area covers twice is hit once.
    bool canMultiHit = true;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, aoeX, aoeY, allowedRows, allowedColumns, isDrawnToTaunt, turnSFX,
                        avoidStunnedTargets, allowHittingLastRow, sameColumn, canMultiHit);
};

/// Picks an area of the opposing board before each attack, shows it, and turns the unit towards it.
class VolcanoBehavior final : public DefinedBehavior<VolcanoBehaviorDefinition> {
public:
    VolcanoBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void Destroy() override;
    void FixedUpdate() override;
    void StepEndTurn() override;
    void OnAttackDone(Skill& skill) override;
    void PreAttack(SkillProperties& properties, bool mainAttack) override;
    void OnUnitInit() override;

    /// Chooses the next area; none when no corner is allowed.
    void SetTarget();
    const CellList& GetCurrentTargets() const { return *currentTargets; }

private:
    void OnBoardStable(Board& board);
    std::optional<Vector2i> ChooseTauntedCorner();
    std::optional<Vector2i> ChooseCorner();
    void FillArea(Vector2i corner);
    void TurnTowardsArea();
    void ShowHint();
    void RemoveHint();
    bool AreaHoldsTaunter() const;

    bool setNewTarget = false;
    Board& enemyBoard;
    Board& myBoard;
    GameEvents& gameEvents;
    /// Shared with the unit's attacks, which so see every change.
    SharedCellList currentTargets = ShareCells();
    Vector2i aoe;
    std::vector<int> allowedRows;
    std::vector<int> allowedColumns;
    bool showingTarget = false;
    bool hideWhileEthereal;
};

}  // namespace grix
