/*
 * Raises a compounding enemy level scale once per new turn of the player, then gives the boss and
 * the permanent units the stats of the raised level. BeforeStepStartTurn drives it all, and its
 * order matters: the scale goes into the battle configuration first, because the new stats are
 * worked out from the level that the configuration returns. The boss and the permanent units are
 * looked up when first needed and kept as raw pointers between turns.
 */
#include "battle/modes/EnemyLevelTurnScaler.h"

#include "battle/behaviors/attacks/WindmillBehavior.h"
#include "battle/behaviors/bosses/World1BossBehavior.h"
#include "battle/behaviors/bosses/World5BossBehavior.h"
#include "battle/behaviors/bosses/World5MiniBossBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "progress/units/UnitSpawnStats.h"

namespace grix {

EnemyLevelTurnScaler::EnemyLevelTurnScaler(GameLogic& gameLogic, int scalePercent)
    : board(gameLogic.GetBoard(Side::Enemy)), gameLogic(gameLogic), scalePercent(scalePercent) {}

UnitStats EnemyLevelTurnScaler::GetScaledStats(const Unit& unit, const BattleConfig& battleConfig) {
    const int level = battleConfig.GetUnitLevel(unit.type, Side::Enemy);
    return UnitCalculator::GetEnemySpawnStats(*unit.config, unit.type->data.startingForm, level);
}

void EnemyLevelTurnScaler::BeforeStepStartTurn() {
    if (scalePercent == 0) {
        return;
    }
    // The side is asked only when a game state exists; without one the step goes on as on a
    // player's turn.
    if (gameLogic.gameState && gameLogic.GetTurnSide() != Side::Player) {
        return;
    }
    const int turn = gameLogic.GetTurn();
    // previousTurn starts at 0, so turn 0 does not scale, and starting the same turn again does
    // not compound twice.
    if (turn <= previousTurn) {
        return;
    }
    previousTurn = turn;

    // With scalePercent 10 the factor is 1.1, so the scale becomes 1.1 on the first scaled turn
    // and 1.21 on the second.
    const float factor = static_cast<float>(scalePercent + 100) / 100.0f;
    currentEnemyLevelScale = currentEnemyLevelScale * factor;
    gameLogic.battleConfig->SetEnemyLevelScale(currentEnemyLevelScale);

    FindBoss();
    FindPermanentUnits();
    ScaleBoss();
    ScalePermanentUnits();
}

void EnemyLevelTurnScaler::ScalePermanentUnits() {
    for (Unit* unit : permanentUnits) {
        auto* windmill = unit->GetBehavior<WindmillBehavior>();
        // Permanent units without a windmill behaviour keep their stats; for the others only the
        // strength changes.
        if (windmill == nullptr || unit->config == nullptr || unit->type == nullptr) {
            continue;
        }
        const int level = gameLogic.battleConfig->GetUnitLevel(unit->type, unit->GetSide());
        windmill->SetStrength(
            UnitCalculator::GetEnemySpawnStats(*unit->config, unit->type->data.startingForm, level).strength);
    }
}

void EnemyLevelTurnScaler::FindBoss() {
    if (boss == nullptr) {
        boss = board.GetFirstUnitWithTag(UnitTags::Boss);
        // The id is remembered with the pointer so that BossIsStillThere can tell this boss from a
        // later use of the same object.
        bossId = boss ? boss->id : -1;
    }
}

void EnemyLevelTurnScaler::FindPermanentUnits() {
    if (permanentUnits.empty()) {
        permanentUnits = board.GetAllUnitsWithTag(UnitTags::Permanent);
    }
}

bool EnemyLevelTurnScaler::BossIsStillThere() const {
    return boss != nullptr && boss->active && boss->id == bossId && boss->config != nullptr && boss->type != nullptr &&
           boss->unitState;
}

void EnemyLevelTurnScaler::ScaleBoss() {
    if (!BossIsStillThere()) {
        return;
    }
    UnitStats stats = GetScaledStats(*boss, *gameLogic.battleConfig);
    // A scripted boss keeps its own strength: its behaviour decides what the new stats do, and keeps a charge under
    // way.
    bool scaledByBehavior = false;
    const auto scaleBy = [&](auto* behavior) {
        if (behavior != nullptr) {
            behavior->SetNewStats(stats);
            scaledByBehavior = true;
        }
    };
    scaleBy(boss->GetBehavior<World1BossBehavior>());
    scaleBy(boss->GetBehavior<World5BossBehavior>());
    scaleBy(boss->GetBehavior<World5MiniBossBehavior>());
    if (scaledByBehavior) {
        return;
    }
    // AddStrength takes a difference: a boss at 100 whose new level gives 110 receives 10.
    boss->AddStrength(stats.strength - boss->GetStrength(), {.ignoreStrengthCeiling = false});
    // The boss keeps its current attack delay; otherwise SetStats would be handed the delay of a
    // fresh spawn.
    stats.attackDelay = boss->GetAttackDelay();
    boss->unitState->SetStats(stats);
}

}  // namespace grix
