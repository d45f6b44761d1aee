/*
 * Runs sudden death in two stages. StepEndTurn finds the right turn and starts a countdown, and
 * StepWaitForStable runs it down tick by tick and then drops a unit on each board that the config
 * names. The starting health and the side that moves first are captured at the start, because both
 * the timing and the strength of the drops depend on them.
 */
#include "battle/modes/SuddenDeathUnitSpawner.h"

#include <algorithm>

#include "base/Rounding.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kTurnsWhenNever = 99;
constexpr float kStartHpPerStrength = 25.0f;

}  // namespace

SuddenDeathUnitSpawner::SuddenDeathUnitSpawner(GameLogic& gameLogic, const SuddenDeathConfig& suddenDeathConfig)
    : suddenDeathConfig(suddenDeathConfig), gameLogic(&gameLogic) {
    BeforeStartLevel();
}

void SuddenDeathUnitSpawner::BeforeStartLevel() {
    spawnUnitsDelay = 0;
    spawnedSuddenDeathUnits = false;
    const BattleConfig& battleConfig = *gameLogic->battleConfig;
    lowestPlayerStartHp = std::min(battleConfig.playerStartHp, battleConfig.enemyMaxHp);
    firstUnitSide = gameLogic->GetTurnSide();
}

int SuddenDeathUnitSpawner::TurnsUntilSuddenDeathUnit() const {
    if (gameLogic == nullptr || suddenDeathConfig.spawnOnTurn < 0) {
        return kTurnsWhenNever;
    }
    return suddenDeathConfig.spawnOnTurn - gameLogic->GetTurn();
}

bool SuddenDeathUnitSpawner::StepEndTurn() {
    // The side that moved first is turned away, so sudden death starts at the end of the other
    // side's turn.
    if (TurnsUntilSuddenDeathUnit() != 0 || spawnedSuddenDeathUnits || gameLogic->GetTurnSide() == firstUnitSide) {
        return false;
    }
    spawnedSuddenDeathUnits = true;
    spawnUnitsDelay = kSpawnDelayTicks;
    return true;
}

void SuddenDeathUnitSpawner::StepWaitForStable(bool& doWaitForStable) {
    if (spawnUnitsDelay < 1) {
        return;
    }
    // The tick that makes the drop still asks for a wait, so the battle does not count as stable
    // before the new units are there.
    doWaitForStable = true;
    spawnUnitsDelay--;
    if (spawnUnitsDelay > 0) {
        return;
    }
    if (suddenDeathConfig.spawnOnEnemySide) {
        SpawnSuddenDeathUnit(gameLogic->GetBoard(Side::Enemy));
    }
    if (suddenDeathConfig.spawnOnPlayerSide) {
        SpawnSuddenDeathUnit(gameLogic->GetBoard(Side::Player));
    }
}

// A health of 110 gives x = 4.4: strength 4, doubled 9 (from 8.8) and growth 8. The lower limits
// make a health of 0 give 1, 2 and 2.
SuddenDeathUnitSpawner::ScaledValues SuddenDeathUnitSpawner::ScaleFromStartHp(int lowestStartHp) {
    const float x = static_cast<float>(lowestStartHp) / kStartHpPerStrength;
    const int strength = std::max(1, RoundToInt(x));
    const int doubled = std::max(2, RoundToInt(x + x));
    return {strength, doubled - doubled % 2, doubled};
}

void SuddenDeathUnitSpawner::SpawnSuddenDeathUnit(Board& board) {
    IRandomIntGenerator& random = gameLogic->GetGameRandom();
    const int width = board.size().x;
    // The row index equals the board's height, one past the last row. The column comes from the
    // battle's own random generator, which moves on even if nothing is dropped in the end.
    Vector2i cell{random.Next(width), board.size().y};
    bool free = !board.HasUnitInSlot(cell);
    for (int redraw = 1; !free && redraw <= kMaxRedraws; redraw++) {
        cell.x = random.Next(width);
        // The last redraw ends the search, whatever its cell holds.
        free = redraw < kMaxRedraws && !board.HasUnitInSlot(cell);
    }

    const ScaledValues scaled = ScaleFromStartHp(lowestPlayerStartHp);
    const bool fixed = suddenDeathConfig.strength >= 1;
    const int strength = fixed ? suddenDeathConfig.strength : scaled.strength;
    const int growth = fixed ? suddenDeathConfig.growth : scaled.growth;
    if (!free || suddenDeathConfig.unitType == nullptr) {
        return;
    }

    Unit* unit = board.SpawnUnit(cell, *suddenDeathConfig.unitType, UnitForm::Column);
    if (unit == nullptr) {
        return;
    }
    unit->SetStrength(strength);
    unit->GetUnitStats().growth = growth;
    if (unit->view) {
        unit->view->TriggerEffect("SuddenDeath_Spawn", EffectType::OneShot);
    }
    // With scaled strength, the side that moves second gets a stronger unit: at 110 health it
    // gains 9 / 2 = 4 on top of 4, so 8 in all.
    if (board.side != firstUnitSide && suddenDeathConfig.strength == 0) {
        unit->AddStrength(scaled.doubled / 2);
    }
}

}  // namespace grix
