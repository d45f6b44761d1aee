/*
 * Changes the enemy board by the guild boss configuration and then raises the enemy level on each
 * new turn of the player. BeforeStartLevel caches the configuration and the board and swaps the
 * spawners' units before the waves are generated; AfterStartLevel, with the units in place, looks
 * for the boss and replaces the weak spots. BeforeStepStartTurn then compounds the scale and
 * rewrites the boss's stats. Without a configuration these hooks change nothing on the board, and
 * Release drops the cached pointers.
 */
#include "battle/modes/GuildBossGameChanger.h"

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/EnemyLevelTurnScaler.h"
#include "battle/skills/SkillHelper.h"
#include "battle/spawning/Spawner.h"
#include "battle/units/Unit.h"
#include "progress/units/UnitSpawnStats.h"

namespace grix {

void GuildBossGameChangerDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crystalStrengthBuff, crystalAbsorbBuff);
}

void GuildBossGameChanger::BeforeStartLevel() {
    previousTurn = 0;
    battleConfig = gameLogic->battleConfig->guildBoss;
    board = &gameLogic->GetBoard(Side::Enemy);
    currentEnemyLevelScale = 1;
    // The board is set before this test because AfterStartLevel looks for the boss even without a
    // configuration.
    if (!battleConfig) {
        return;
    }

    for (const SpawnerModifier& modifier : battleConfig->spawnPointModifiers) {
        for (Spawner* spawner : board->unitGrid.GetSpawnersWithTag(modifier.spawnerTag)) {
            spawner->ReplaceUnits(modifier.newUnit, board);
        }
    }
}

void GuildBossGameChanger::AfterStartLevel() {
    boss = nullptr;
    FindBoss();
    if (!battleConfig || battleConfig->weakspotReplacement == nullptr) {
        return;
    }

    const UnitType& replacement = *battleConfig->weakspotReplacement;
    // The loop removes and spawns units on this same grid, so it walks a snapshot instead of the
    // live collection.
    for (Unit* unit : board->unitGrid.GetAllUnitsSnapshot()) {
        if (!unit->HasTag(UnitTags::Weakspot)) {
            continue;
        }
        // Read before the removal, so that the replacement lands on the cell the old unit held.
        const Vector2i cell = unit->GetPosition();
        board->RemoveUnit(unit, true);
        board->SpawnUnit(cell, replacement, replacement.data.startingForm);
    }
}

void GuildBossGameChanger::FindBoss() {
    // Returning early for a known boss keeps the crystal buffs from being added again on every
    // turn.
    if (boss != nullptr || board == nullptr) {
        return;
    }
    boss = board->GetFirstUnitWithTag(UnitTags::Boss);
    if (boss == nullptr || !battleConfig) {
        return;
    }
    bossId = boss->id;
    if (battleConfig->strengthBuffStrength > 0) {
        AddCrystalBuff(definition.crystalStrengthBuff, battleConfig->strengthBuffStrength);
    }
    if (battleConfig->absorbBuffStrength > 0) {
        AddCrystalBuff(definition.crystalAbsorbBuff, battleConfig->absorbBuffStrength);
    }
}

void GuildBossGameChanger::AddCrystalBuff(const BuffDefinition* buff, int spellPower) {
    if (buff == nullptr) {
        return;
    }
    board->skillHelper.CreateBuff(*buff, *boss, SkillProperties(*boss, 0, spellPower, 0, 0, std::nullopt, 0, -1));
}

void GuildBossGameChanger::BeforeStepStartTurn() {
    if (!battleConfig || gameLogic->GetTurnSide() != Side::Player) {
        return;
    }
    const int turn = gameLogic->GetTurn();
    // A turn that was already scaled is skipped, so the factor is applied once per turn number.
    if (turn <= previousTurn) {
        return;
    }
    previousTurn = turn;

    // An increase of 5 percent gives a factor of 1.05, so the scale is 1.05 and then 1.1025.
    const float factor = static_cast<float>(battleConfig->encounterLevelIncreasePerTurnPercent + 100) / 100.0f;
    currentEnemyLevelScale = currentEnemyLevelScale * factor;
    gameLogic->battleConfig->SetEnemyLevelScale(currentEnemyLevelScale);

    // A boss that a wave brings only later is found, and buffed, at the next turn of the player.
    FindBoss();
    // The pool hands a dead boss's object out again under a new id; that piece is no longer the boss.
    if (boss == nullptr || !boss->active || boss->id != bossId || boss->config == nullptr || !boss->unitState) {
        return;
    }

    UnitStats stats = EnemyLevelTurnScaler::GetScaledStats(*boss, *gameLogic->battleConfig);
    // The spawn stats leave out the strength buff, so it is added on top before taking the
    // difference: 200 from the level plus 30 from the buff, with the boss now at 210, adds 20.
    boss->AddStrength(stats.strength + battleConfig->strengthBuffStrength - boss->GetStrength());
    stats.attackDelay = boss->GetAttackDelay();
    // Must come after the difference above, which adds the buff itself; done earlier, the buff
    // would count twice.
    stats.strength += battleConfig->strengthBuffStrength;
    boss->unitState->SetStats(stats);
}

void GuildBossGameChanger::Release() {
    battleConfig.reset();
    board = nullptr;
    boss = nullptr;
}

}  // namespace grix
