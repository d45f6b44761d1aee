/*
 * Passes hits on the back line on to the board and makes the linked boss flinch. The link holds at
 * most one unit with the Boss tag, and is looked up when waves spawn and when a turn step starts.
 * A boss that is dying, dead or untagged is dropped before the link is used, which frees the place
 * for the next lookup.
 */
#include "battle/board/baselines/LinkedToBossBaseline.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/units/Unit.h"

namespace grix {

std::unique_ptr<Baseline> LinkedToBossBaselineDefinition::CreateBaseline(Board& board, Board&) const {
    return Initialize(std::make_unique<LinkedToBossBaseline>(board, *this));
}

void LinkedToBossBaselineDefinition::Describe(Archive& archive) {
    BaselineDefinition::Describe(archive);
    GRIX_FIELDS(archive, bossHitAnimation);
}

LinkedToBossBaseline::LinkedToBossBaseline(Board& board, const LinkedToBossBaselineDefinition& definition)
    : Baseline(board), bossHitAnimation(definition.bossHitAnimation) {
    board.gameEvents.onWaveSpawned.Subscribe(this, &LinkedToBossBaseline::WaveSpawned);
    board.gameEvents.onFirstEnemyWave.Subscribe(this, &LinkedToBossBaseline::FirstWaveSpawned);
}

void LinkedToBossBaseline::OnHit(DamageProperties& damageProperties) {
    const GuildBossBattleConfig* guildBoss = board.battleConfig.guildBoss.get();
    // Set before the AttackResult is built from these properties. The block never exceeds the hit:
    // a strength of 50 against 30 damage blocks 30.
    damageProperties.fixedBlock =
        guildBoss != nullptr ? std::min(guildBoss->absorbBuffStrength, damageProperties.damage) : 0;

    AttackResult result(damageProperties, nullptr, board.GetGameRandom());
    board.DealDamage(result, true);

    if (result.damage > 0) {
        for (Unit* boss : GetLinkedUnits()) {
            boss->view->TriggerAnimation(bossHitAnimation);
        }
    }
}

std::span<Unit* const> LinkedToBossBaseline::GetLinkedUnits() {
    UnlinkDeadBoss();
    return linked;
}

void LinkedToBossBaseline::WaveSpawned(Side side, int) {
    // Waves of the other side leave the link alone.
    if (side == board.side) {
        LinkUnits();
    }
}

void LinkedToBossBaseline::LinkUnits() {
    UnlinkDeadBoss();
    // A boss that is still alive keeps its link, even when another one has arrived since.
    if (!linked.empty()) {
        return;
    }

    if (Unit* boss = board.GetFirstUnitWithTag(UnitTags::Boss)) {
        linked.push_back(boss);
    }
}

void LinkedToBossBaseline::UnlinkDeadBoss() {
    // A boss that was removed has lost its tag, also when the pool has handed its object out again.
    std::erase_if(linked,
                  [](const Unit* boss) { return boss->IsDying() || boss->IsDead() || !boss->HasTag(UnitTags::Boss); });
}

}  // namespace grix
