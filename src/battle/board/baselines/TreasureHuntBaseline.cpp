/*
 * Records hits on the back line as damage dealt and turns them into loot, without dealing damage
 * to the board. Percent that is not enough for a drop carries over to the next hit.
 */
#include "battle/board/baselines/TreasureHuntBaseline.h"

#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameStats.h"
#include "battle/units/Unit.h"

namespace grix {

std::unique_ptr<Baseline> TreasureHuntBaselineDefinition::CreateBaseline(Board& board, Board&) const {
    return Initialize(std::make_unique<TreasureHuntBaseline>(board));
}

void TreasureHuntBaseline::OnHit(DamageProperties& damageProperties) {
    board.gameStats.GetUnitStats(damageProperties.source.unitElement).damageDealt += damageProperties.damage;
    DropLootOnDamage(damageProperties.damage, damageProperties.pointOfImpact);
}

void TreasureHuntBaseline::DropLootOnDamage(int damage, Vector2i pointOfImpact) {
    if (!dropDefinition) {
        return;
    }

    // Starting from 0 with a lootUnitPercent of 30, a hit of 5 adds 150: one drop now, and 50
    // kept.
    totalDamagePercent += damage * dropDefinition->lootUnitPercent;
    while (totalDamagePercent >= 100) {
        totalDamagePercent -= 100;
        GenerateLoot(dropDefinition->lootUnit, false, pointOfImpact);
    }
}

void TreasureHuntBaseline::GenerateLoot(const UnitTypeConfig* lootUnit, bool killed, Vector2i pointOfImpact) {
    // Without a loot unit nothing drops, though the percent is spent.
    if (lootUnit != nullptr) {
        board.gameEvents.DropUnitLoot(lootUnit, *board.heroUnit, killed, pointOfImpact);
    }
}

}  // namespace grix
