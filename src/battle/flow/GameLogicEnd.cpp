/*
 * Decides when a battle is over and carries out its ending. Wins, defeats, quitting, cheats and
 * unit deaths all lead to `TryEndGame`, which settles the result, moves `gameState` into an ending
 * sequence and announces the outcome. `didEndGame` guards that path: it is set once a result
 * stands and cleared by `ReviveGame`, which puts a lost battle back into play. Kills and loot are
 * gathered as units die, so they have to be recorded before the result is announced.
 */
#include "battle/board/Board.h"
#include "battle/board/BoardHints.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEndDecider.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameChanger.h"
#include "battle/modes/TreasureHuntGameChanger.h"
#include "battle/modes/UnitLootDecider.h"
#include "battle/modes/VictorySequence.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/DamageProperties.h"
#include "battle/spawning/WaveSpawner.h"
#include "battle/units/Unit.h"
#include "settings/Settings.h"

namespace grix {

bool GameLogic::TryEndGame(bool quit, ResultType result, ResultReason reason) {
    // The veto is asked before `didEndGame`, so a game changer that refuses yields false even for
    // a battle that has already ended.
    if (gameChanger && !gameChanger->CanEndGame()) {
        return false;
    }
    // Later calls stop here, so `Completed`, `GameEnded` and the result event run once per ending.
    if (didEndGame) {
        return true;
    }
    if (!gameEndDecider || !playerBoard || !enemyBoard) {
        return false;
    }

    // A result given by the caller stands as it is. Only `None` leaves the choice to the decider,
    // whose reason then replaces the one passed in.
    if (result == ResultType::None) {
        const GameEndDecider::Decision decision =
            gameEndDecider->GetEndGame(playerBoard->GetHp(), enemyBoard->GetHp(), GetTurn(), quit);
        result = decision.result;
        reason = decision.reason;
    }

    if (result == ResultType::Victory) {
        playerBoard->SetBaselineTakesDamage(false);
        if (enemyBoardHints) {
            enemyBoardHints->ClearHints();
        }
        SpawnReinforcement(false, Side::Player, true);
    } else if (result != ResultType::Defeat) {
        return false;
    }

    // `TryReviveFromDefeat` is tested last, so it is called only for a defeat that did not come
    // from quitting. When it succeeds, `didEndGame` is still false and a later defeat can end the
    // battle.
    if (result == ResultType::Defeat && gameChanger && !quit && gameChanger->TryReviveFromDefeat()) {
        return false;
    }

    // Set before the calls below, so that a `TryEndGame` reached from one of them cannot run the
    // ending a second time.
    didEndGame = true;
    playerBoard->Deselect();
    if (result == ResultType::Defeat) {
        if (gameChanger) {
            gameChanger->Completed(false);
        }
        gameState->Defeat();
    } else {
        if (gameChanger) {
            gameChanger->Completed(true);
        }
        gameState->Victory();
    }

    playerBoard->GameEnded();
    enemyBoard->GameEnded();
    if (unitLootDecider) {
        // Stored before the event goes out, so that its listeners find the loot in `gameStats`.
        gameStats.enemiesKilledLoot = unitLootDecider->GetEnemiesKilledLoot();
    }
    gameEvents.GameResultDecided2(result, reason);
    return true;
}

// Objectives come first: a result they yield is passed on as settled. With `None`, `TryEndGame`
// asks the decider again, this time by hit points and turns.
bool GameLogic::TryEndGameEvent() {
    ResultType result = ResultType::None;
    ResultReason reason = ResultReason::None;
    if (gameEndDecider) {
        const GameEndDecider::Decision decision = gameEndDecider->GetEndGameForObjectives(gameStats);
        result = decision.result;
        reason = decision.reason;
    }
    return TryEndGame(false, result, reason);
}

void GameLogic::Win(ResultReason reason) {
    TryEndGame(false, ResultType::Victory, reason);
}

void GameLogic::Defeat() {
    TryEndGame(false, ResultType::Defeat, ResultReason::None);
}

void GameLogic::QuitLevel() {
    // The result stays `None` so that the decider judges the quit; the quit flag also rules out a
    // revive.
    if (gameState && !gameState->IsEnding()) {
        TryEndGame(true, ResultType::None, ResultReason::None);
    }
}

void GameLogic::CheatWin() {
    // Marked before the win is forced, because the result event may go out inside that call.
    gameStats.cheater = !settings.IsSkipCheatWhenCheatWinningInGame();
    ForceWinWithoutCheatMark();
}

void GameLogic::CheatWin(bool fast) {
    fastWin = fast;
    CheatWin();
}

void GameLogic::OnForceWin() {
    // A unit whose death wins the level was killed in play: the win is earned, so it carries no cheat mark.
    ForceWinWithoutCheatMark();
}

void GameLogic::ForceWinWithoutCheatMark() {
    if (!enemyBoard) {
        return;
    }
    // A game changer may win in its own way: when its `CheatWin` returns true, no damage is dealt
    // here.
    if (!gameChanger || !gameChanger->CheatWin()) {
        if (battleConfig->gameMode == GameMode::TreasureHunt) {
            DamageProperties damage(enemyBoard->GetHp(), 0, DamageSource(playerBoard->heroUnit.get()), {0, 0}, 0);
            enemyBoard->HitBaseline(damage);
        } else {
            AttackResult attackResult;
            attackResult.damage = enemyBoard->GetHp();
            enemyBoard->DealDamage(attackResult, true);
        }
    }
    TryEndGame();
}

void GameLogic::CheatLose() {
    gameStats.cheater = !settings.IsSkipCheatWhenCheatWinningInGame();
    AttackResult attackResult;
    attackResult.damage = playerBoard->GetHp();
    playerBoard->DealDamage(attackResult, true);
    TryEndGame();
}

void GameLogic::ReviveGame(bool fullHealth) {
    // Cleared ahead of the closing `TryEndGame`, which would otherwise report the battle as over
    // without judging it anew.
    didEndGame = false;
    gameState->Revive();
    movesUsedThisTurn = 0;

    const Fix64 share = fullHealth ? Fix64(1) : Fix64::FromIntFraction(1, 4);
    // A maximum of 200 gives 50 hit points, or 200 with `fullHealth`. The decider judges by hit
    // points, so they are restored before `TryEndGame`.
    playerBoard->hp = (Fix64(playerBoard->GetMaxHp()) * share).ToInt();
    gameStats.numberOfEgpPurchases += 1;

    waveSpawner->SpawnReinforcements(
        *playerBoard, GetNumberOfReinforcements(Side::Player),
        {.requireStable = true, .reinforceNo = reinforceNo, .initial = false, .preferElement = UnitElement::NONE});
    reinforceNo += 1;

    playerBoard->OnGameRevived();
    enemyBoard->OnGameRevived();
    gameEvents.GameRevive();
    waitForStable = true;
    TryEndGame();
}

// -1 means that there is no turn limit or no configuration, not a number of turns.
int GameLogic::GetNumTurnsLeft() const {
    if (!battleConfig) {
        return -1;
    }
    const GameEndConditions& conditions = battleConfig->gameEndConditions;
    if (!conditions.HasMaxTurns()) {
        return -1;
    }
    return conditions.GetTurnsLeft(GetTurn());
}

int GameLogic::GetTurnsLeftToBoss() const {
    // A target turn of 5 gives 2 on turn 3 and -1 on turn 6. Without a decider the target counts
    // as 0.
    return (gameEndDecider ? gameEndDecider->firstKillTargetTurn : 0) - GetTurn();
}

bool GameLogic::ShouldInitOutro() {
    return victorySequence && victorySequence->ShouldInitOutro();
}

void GameLogic::EndOutro() {
    if (victorySequence) {
        victorySequence->EndOutro();
    }
}

// `afterAttack` skips only the counting; the check for the end of the battle runs for these deaths
// too.
void GameLogic::OnUnitDied(Unit& unit, bool afterAttack) {
    if (gameState && !gameState->IsEnding() && !afterAttack) {
        // A kill is credited to the opposite side: a death on the enemy board counts for the
        // player.
        if (&unit.board == enemyBoard.get()) {
            gameStats.playerStats.numUnitsKilled += 1;
            const int unitLevel = unit.unitState ? unit.unitState->level : 0;
            if (battleConfig->gameMode == GameMode::TreasureHunt) {
                // In a treasure hunt only the gnome type enters the kill list, and no loot is
                // handed out from here.
                const auto* treasureHunt = dynamic_cast<const TreasureHuntGameChanger*>(gameChanger.get());
                if (treasureHunt && unit.type != nullptr && unit.type == treasureHunt->GetTreasureGnomeUnitType()) {
                    gameStats.enemiesKilled.push_back({unit.config, unitLevel});
                }
            } else {
                gameStats.enemiesKilled.push_back({unit.config, unitLevel});
                HandleLootForEnemyKilled(unit, unit.config, unitLevel, std::nullopt);
            }
        } else if (&unit.board == playerBoard.get()) {
            gameStats.enemyStats.numUnitsKilled += 1;
        }
    }

    if (!gameEndDecider) {
        return;
    }
    // The enemy board loses all its remaining hit points first, so that it agrees with the victory
    // declared next.
    if (gameEndDecider->OnUnitDied(unit).result == ResultType::Victory) {
        AttackResult attackResult;
        attackResult.damage = enemyBoard->GetHp();
        enemyBoard->DealDamage(attackResult, true);
        TryEndGame(false, ResultType::Victory, ResultReason::TargetsKilled);
    } else {
        TryEndGameEvent();
    }
}

void GameLogic::HandleLootForEnemyKilled(Unit& unit, const UnitTypeConfig* type, int level,
                                         std::optional<Vector2i> position) {
    if (battleConfig->training || !unitLootDecider) {
        return;
    }
    // The same decider supplies the total that `TryEndGame` stores in the statistics.
    const LootResult loot = unitLootDecider->UnitKilled(type, level);
    gameEvents.LootDropped(loot, unit, position);
}

void GameLogic::OnFakeDropLoot(const UnitTypeConfig* lootUnitType, Unit& sourceUnit, [[maybe_unused]] bool killed,
                               std::optional<Vector2i> position) {
    // Once the battle is ending, nothing more is added to the kills or the loot.
    if (!gameState || gameState->IsEnding()) {
        return;
    }
    const int sourceLevel = sourceUnit.unitState ? sourceUnit.unitState->level : 0;
    // Counted before its loot, as a real kill is: the loot may end the battle (the caves' last score), and the report
    // then holds every kill whose loot it holds, which the back end rolls again.
    gameStats.enemiesKilled.push_back({lootUnitType, sourceLevel});
    HandleLootForEnemyKilled(sourceUnit, lootUnitType, sourceLevel, position);
}

}  // namespace grix
