/*
 * Turns a hit on the back line into damage to its board and credits that damage to the attacking
 * unit's element, or ignores the hit altogether while takesDamage is false.
 */
#include "battle/board/baselines/DefaultBaseline.h"

#include "battle/board/Board.h"
#include "battle/flow/GameStats.h"
#include "battle/skills/AttackResult.h"

namespace grix {

std::unique_ptr<Baseline> DefaultBaselineDefinition::CreateBaseline(Board& board, Board&) const {
    return Initialize(std::make_unique<DefaultBaseline>(board));
}

void DefaultBaseline::OnHit(DamageProperties& damageProperties) {
    if (!takesDamage) {
        return;
    }

    AttackResult result(damageProperties, nullptr, board.GetGameRandom());
    board.gameStats.GetUnitStats(damageProperties.source.unitElement).damageDealt += result.damage;
    board.DealDamage(result, true);
}

}  // namespace grix
