/*
 * Changes who stands on the board's cells, turns cells into holes and sets up the next
 * reinforcement. The hit behaviours walk the target cells and pass over those with nothing to act
 * on. The reinforcement one acts on start, so it needs no hit.
 */
#include "battle/skills/behaviors/BoardSkillBehaviors.h"

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

void ReplaceUnitSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    const UnitType& replacement = Required(definition.replaceUnit, "a skill that replaces units names the new one");
    for (const Vector2i cell : targets) {
        if (Unit* unit = board.GetUnit(cell)) {
            // The old unit must leave the cell before the new one is spawned into the same place.
            unit->Vanish();
            board.RemoveUnit(board.GetUnit(cell), false);
            board.SpawnUnit(cell, replacement, UnitForm::Invalid);
        }
    }
}

void VoidTileSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        UnitGridSlot* slot = board.unitGrid.GetSlot(cell);
        if (slot == nullptr) {
            continue;
        }

        // The occupant is killed and taken off first, so that the slot is empty when it becomes
        // void.
        if (slot->unit != nullptr) {
            slot->unit->Kill();
            board.RemoveUnit(slot->unit, false);
        }
        slot->SetVoid(true);
    }
}

void VanishSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        if (Unit* unit = board.GetUnit(cell)) {
            unit->Vanish();
        }
    }
}

void SetReinforcePropertiesBehavior::OnStart(const CellList&, Board& board) {
    if (definition.evolvePercentChanceOfChosenElement) {
        // The skill's evolve is the percentage itself: an evolve of 30 passes 30.
        board.SetNextReinforceElementPercent(skill.properties.targetElement, skill.GetSkillStats().evolve);
    }
}

}  // namespace grix
