/*
 * Goes through the hit cells, skips units that have no charging attack to hurry, and takes one
 * step off the wait of the others.
 */
#include "battle/skills/behaviors/ReduceAttackDelaySkillBehavior.h"

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

void ReduceAttackDelaySkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (unit == nullptr || !unit->IsChargingAttack() || unit->IsMerging() ||
            unit->GetElement() == UnitElement::NONE || unit->GetAttackDelay() < 1) {
            continue;
        }

        // At a delay of 1, a stunned unit loses its stun in place of the last turn of delay.
        if (unit->IsStunned() && unit->GetAttackDelay() == 1) {
            unit->UnStun();
        } else {
            unit->SetAttackDelay(unit->GetAttackDelay() - 1);
        }
        board.UpdateLinkedAttacks();

        if (definition.attackIfDelayReachesZero) {
            unit->TryAttack(AttackTrigger::AfterAttackDelay);
        }
    }
}

}  // namespace grix
