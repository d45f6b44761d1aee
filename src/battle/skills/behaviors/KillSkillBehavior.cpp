/*
 * Strikes the unit on each target cell with the same overwhelming damage, through the ordinary
 * damage call, and then bars the split from going on.
 */
#include "battle/skills/behaviors/KillSkillBehavior.h"

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kLethalDamage = 999999;

}  // namespace

void KillSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i) {
    // Drawn once before the loop, so that the damage to the different units shares one hit id.
    const int hitId = DamageProperties::NextHitId();
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (unit == nullptr || !board.Contains(cell)) {
            continue;
        }

        DamageProperties damage(kLethalDamage, 0, skill.properties.damageSource, cell, 0);
        damage.hitId = hitId;
        const AttackResult result = unit->Damage(damage);
        hitResult.crit = result.critDamage > 0;
        hitResult.damage += result.damage;
    }
    // Stands outside the loop, so the split ends even when no cell held a unit.
    skill.properties.canContinue = false;
}

}  // namespace grix
