/*
 * Runs a boss on a turn cycle whose action depends on its rank. The constructor lists the inactive
 * spawners of the board; StepEndTurn acts when attackTurn is 0, switching spawners on and queueing
 * ice walls. Queued walls appear later, from FixedUpdate, and the behaviour reports itself
 * unstable until then. Destroy has to undo the event subscription made in the constructor.
 */
#include "battle/behaviors/bosses/DraugrBossBehavior.h"

#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/definitions/levels/SpawnerDefinition.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/SkillHelper.h"
#include "battle/spawning/Spawner.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr const char* kCustomAnimation = "Custom1";

}  // namespace

DraugrBossBehavior::DraugrBossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit),
      spawnUnitFrameDelay(definition.spawnUnitFrameDelay),
      gameEvents(gameEvents),
      myBoard(unit.board) {
    // Instance data without a rank counts as rank 0, which raises no walls.
    rank = unit.instanceData.GetInts().GetOr("rank", 0);
    RememberSpawners();
    gameEvents.onBoardHpZero.Subscribe(this, &DraugrBossBehavior::OnBoardHpZero);
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
}

void DraugrBossBehavior::RememberSpawners() {
    for (int x = 0; x < myBoard.size().x; ++x) {
        for (int y = 0; y < myBoard.size().y; ++y) {
            const UnitGridSlot* slot = myBoard.unitGrid.GetSlot(x, y);
            if (slot == nullptr || slot->spawner == nullptr) {
                continue;
            }
            const SpawnerDefinition* spawner = slot->definition.GetSpawner();
            // Spawners already active are left out, so the list holds just those still to be
            // switched on.
            if (spawner != nullptr && spawner->IsSpawner() && !slot->spawner->spawnerState.active) {
                spawners.push_back({x, y});
            }
        }
    }
}

void DraugrBossBehavior::Destroy() {
    gameEvents.onBoardHpZero.Unsubscribe(this);
}

void DraugrBossBehavior::OnSpawnedAndStill() {
    parentUnit.view->TriggerEffect(definition.tauntSfx, EffectType::OneShot);
}

void DraugrBossBehavior::StepStartTurn() {
    // Sampled at the start of the turn: a stun that wears off before the end step still blocks it,
    // and one that lands in between does not.
    stunned = parentUnit.IsStunned();
}

void DraugrBossBehavior::StepEndTurn() {
    // Returns before the counter moves, so a stun postpones the cycle rather than using up a turn
    // of it.
    if (stunned) {
        return;
    }
    if (attackTurn == 0) {
        if (definition.attackUnit != nullptr && (rank == 1 || rank == 2)) {
            RaiseWalls();
        }
        if (rank == 0 || rank == 1) {
            while (!spawners.empty()) {
                // Taking the last entry each time spares the erase from shifting the others.
                SwitchOn(spawners.size() - 1);
            }
        } else if (rank == 2) {
            for (int attempt = 0; attempt < definition.nofSpawnPointsToEnable && !spawners.empty(); ++attempt) {
                const int index = myBoard.GetGameRandom().Next(static_cast<int>(spawners.size()));
                SwitchOn(static_cast<size_t>(index));
                break;
            }
        }
    }
    ++attackTurn;
    // With an interval of 3 the counter runs 0, 1, 2 and wraps. It starts at 0, so the first end
    // step without a stun already acts.
    if (attackTurn == definition.attackInterval) {
        attackTurn = 0;
    }
}

void DraugrBossBehavior::RaiseWalls() {
    int strength = rank == 1 ? definition.rank2IceWallStrength : definition.rank3IceWallStrength;
    // With the default values, rank 1 walls go from 1 to 3 and rank 2 walls from 3 to 5.
    if (myBoard.battleConfig.encounterIndex > 0) {
        strength += definition.hardLevelIceWallBonus;
    }
    unitsToSpawn.clear();
    const Vector2i cell = parentUnit.GetPosition();
    for (const Vector2i wallCell : {Vector2i{cell.x, cell.y - 1}, Vector2i{cell.x + 1, cell.y - 1}}) {
        // Each cell is judged alone, so one blocked cell still leaves the other its wall.
        if (!myBoard.Contains(wallCell) || myBoard.GetUnit(wallCell) != nullptr) {
            continue;
        }
        unitsToSpawn.push_back({wallCell, strength});
        if (definition.createWallSkill != nullptr) {
            myBoard.skillHelper.CreateSkill(*definition.createWallSkill, parentUnit, 0, ShareCells({wallCell}),
                                            std::nullopt, 0, -1);
        }
        parentUnit.view->TriggerAnimation(kCustomAnimation);
        // Set only once a wall is queued; with both cells blocked the behaviour stays stable and
        // no wait begins.
        stable = false;
        frameCounter = 0;
    }
}

void DraugrBossBehavior::SwitchOn(size_t index) {
    if (UnitGridSlot* slot = myBoard.unitGrid.GetSlot(spawners[index]); slot != nullptr && slot->spawner) {
        slot->spawner->spawnerState.active = true;
    }
    // Erased even when the slot has no spawner, because the loop that empties the list relies on
    // every call shortening it.
    spawners.erase(spawners.begin() + static_cast<std::ptrdiff_t>(index));
}

void DraugrBossBehavior::FixedUpdate() {
    if (stable) {
        return;
    }
    ++frameCounter;
    // A delay of 500 spawns on the 500th tick; 0 and 1 both spawn on the first.
    if (frameCounter < spawnUnitFrameDelay) {
        return;
    }
    const int level = parentUnit.unitState ? parentUnit.unitState->level : 0;
    for (const SpawnUnitInfo& wall : unitsToSpawn) {
        // attackUnit can be dereferenced because walls are queued only after StepEndTurn has found
        // it set. Strength is applied only if a unit was spawned.
        if (Unit* spawned = myBoard.SpawnUnit(wall.pos, *definition.attackUnit, {.level = level, .fromMatch = true})) {
            spawned->SetStrength(wall.strength);
        }
    }
    unitsToSpawn.clear();
    stable = true;
}

void DraugrBossBehavior::OnBoardHpZero(Board& board) {
    // The event passes the board concerned, so other sides are filtered out here; without a unit
    // state there is nothing to kill.
    if (board.side == Side::Enemy && parentUnit.unitState) {
        parentUnit.Kill();
    }
}

}  // namespace grix
