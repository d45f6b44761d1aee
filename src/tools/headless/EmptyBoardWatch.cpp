/*
 * Samples a running battle once for each player turn and keeps the current and the longest run of
 * turns that met no living foe.
 */
#include "tools/headless/EmptyBoardWatch.h"

#include <algorithm>
#include <vector>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"

namespace grix {

bool EmptyBoardWatch::HasFoe(const Board& board) {
    const std::vector<Unit*> units = board.unitGrid.GetAllUnitsSnapshot();
    return std::ranges::any_of(units, [](const Unit* unit) {
        return unit->type != nullptr && unit->type->threatType == UnitThreatType::Threat && !unit->IsDying() &&
               !unit->IsDead();
    });
}

void EmptyBoardWatch::Tick(const GameLogic& logic) {
    const int turn = logic.GetTurn();
    if (!logic.IsGameRunning() || logic.GetTurnSide() != Side::Player || turn == lastTurn) {
        return;
    }
    lastTurn = turn;
    const Board& enemy = logic.GetBoard(Side::Enemy);
    // With turns that find the board empty, empty, held and empty, run goes 1, 2, 0, 1 and longest
    // stays 2. An enemy without health also ends the run.
    if (enemy.GetHp() > 0 && !HasFoe(enemy)) {
        run += 1;
        longest = std::max(longest, run);
    } else {
        run = 0;
    }
}

}  // namespace grix
