// Snapshots of a running battle, which need the whole battle; the rest of ReplayData does without it.

#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/flow/GameLogic.h"
#include "battle/replay/ReplayData.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

std::vector<ReplayUnitState> MakeUnitStates(const Board& board) {
    std::vector<ReplayUnitState> states;
    for (const Unit* unit : board.unitGrid.GetAllUnits()) {
        ReplayUnitState state;
        // Position and buffs are kept for every unit, while one without a unit state leaves its
        // stats at their defaults.
        state.position = unit->GetPosition();
        if (unit->unitState) {
            state.stats = unit->GetUnitStats().ToUnitStats();
            state.attackStats = unit->GetAbilityStats(UnitAbility::Attack);
            state.spellStats = unit->GetAbilityStats(UnitAbility::Spell);
        }
        for (const IBuff* buff : unit->GetBuffs()) {
            state.buffs.push_back(buff->id);
        }
        states.push_back(std::move(state));
    }
    return states;
}

std::vector<ReplaySpawnerState> MakeSpawnerStates(const Board& board) {
    std::vector<ReplaySpawnerState> states;
    const Vector2i size = board.size();
    // Goes row by row, so the order depends only on where the spawners stand: one at (1, 0) comes
    // before one at (0, 1).
    for (int y = 0; y < size.y; y++) {
        for (int x = 0; x < size.x; x++) {
            const UnitGridSlot* slot = board.unitGrid.GetSlot(x, y);
            // Slots may be missing or empty, and a slot's spawner counts only if its definition
            // says that it is one.
            if (slot && slot->spawner && slot->spawner->definition.IsSpawner()) {
                states.push_back({{x, y}, slot->spawner->spawnerState});
            }
        }
    }
    return states;
}

}  // namespace

ReplayGameState ReplayData::MakeSnapshot(GameLogic& gameLogic) {
    const Board& playerBoard = gameLogic.GetBoard(Side::Player);
    const Board& enemyBoard = gameLogic.GetBoard(Side::Enemy);

    ReplayGameState snapshot;
    snapshot.turn = gameLogic.GetTurn();
    snapshot.move = gameLogic.GetMove();
    snapshot.playerHp = playerBoard.GetHp();
    snapshot.enemyHp = enemyBoard.GetHp();
    snapshot.playerMana = gameLogic.GetMana(Side::Player);
    snapshot.enemyMana = gameLogic.GetMana(Side::Enemy);
    // Catches a playback that drew a different number of random outputs, even while both boards
    // still look the same.
    snapshot.randomCount = gameLogic.GetGameRandom().GetCount();
    snapshot.playerUnitStates = MakeUnitStates(playerBoard);
    snapshot.enemyUnitStates = MakeUnitStates(enemyBoard);
    // Only the enemy's board is searched for spawners, whereas units are taken from both boards.
    // The lists are built anew for each snapshot, so units that are added or removed later do not
    // change one already taken.
    snapshot.spawnerStates = MakeSpawnerStates(enemyBoard);
    return snapshot;
}

}  // namespace grix
