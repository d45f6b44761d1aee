/*
 * Keeps the score of a boss arena battle in its shared config and scales the enemies from turn to
 * turn. `BeforeStartLevel` needs `gameLogic`; it subscribes the handlers that feed the score, and
 * `Release` undoes this. Without a boss arena config the battle still runs, but nothing is scored.
 */
#include "battle/modes/BossArenaGameChanger.h"

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/skills/AttackResult.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// What a developer's win adds to the score in score mode.
constexpr int kCheatWinScore = 666;

}  // namespace

void BossArenaGameChanger::BeforeStartLevel() {
    battleConfig = gameLogic->battleConfig->bossArena;
    // A missing config scales by 0 percent.
    enemyLevelTurnScaler.emplace(*gameLogic, battleConfig ? battleConfig->scalePercentPerTurn : 0);
    gameLogic->gameEvents.onUnitDamaged.Subscribe(this, &BossArenaGameChanger::OnUnitDamaged);
    gameLogic->gameEvents.onBaselineDamaged.Subscribe(this, &BossArenaGameChanger::OnBaselineDamaged);
    const bool scoreMode = battleConfig && battleConfig->scoreMode;
    // Only score mode protects the enemy board; otherwise it can be beaten as usual.
    gameLogic->GetBoard(Side::Enemy).SetCanTakeDamage(!scoreMode);
}

void BossArenaGameChanger::BeforeStepStartTurn() {
    // Empty until the level starts and again after `Release`.
    if (enemyLevelTurnScaler) {
        enemyLevelTurnScaler->BeforeStepStartTurn();
    }
}

void BossArenaGameChanger::OnUnitDamaged(Unit& unit, const AttackResult& result,
                                         [[maybe_unused]] const DamageProperties& damageProperties) {
    // Damage to the player's own units, or outside the running game, does not count.
    if (unit.GetSide() != Side::Enemy || !gameLogic->IsGameRunning() || !battleConfig) {
        return;
    }
    battleConfig->state.currentScore += result.damage;
    gameLogic->gameStats.inGameEvents.AddScoreEvent(result.damage, result.damage, gameLogic->GetMove(),
                                                    gameLogic->GetTurn(), "dummy",
                                                    unit.type ? unit.type->data.id : std::string(), false);
}

void BossArenaGameChanger::OnBaselineDamaged([[maybe_unused]] Board& board,
                                             [[maybe_unused]] const AttackResult& attackResult,
                                             [[maybe_unused]] bool triggerNumberEffect) {}

bool BossArenaGameChanger::CheatWin() {
    if (!battleConfig) {
        return false;
    }
    // Score mode has no victory, so the cheat ends the battle as a defeat: a score of 100 becomes
    // 766. Returning true tells that the battle was ended here.
    if (battleConfig->scoreMode) {
        battleConfig->state.currentScore += kCheatWinScore;
        gameLogic->CheatLose();
        return true;
    }
    // Credits the enemy's remaining health, and returns false because nothing has been ended yet.
    battleConfig->state.currentScore += gameLogic->GetBoard(Side::Enemy).GetHp();
    return false;
}

void BossArenaGameChanger::Release() {
    battleConfig.reset();
    enemyLevelTurnScaler.reset();
    // The handlers must go while `gameLogic` is still known. Clearing it afterwards makes a second
    // call do nothing here.
    if (gameLogic) {
        gameLogic->gameEvents.onUnitDamaged.Unsubscribe(this, &BossArenaGameChanger::OnUnitDamaged);
        gameLogic->gameEvents.onBaselineDamaged.Unsubscribe(this, &BossArenaGameChanger::OnBaselineDamaged);
        gameLogic = nullptr;
    }
}

}  // namespace grix
