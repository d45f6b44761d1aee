/*
 * Prepares the turn limits in force and counts down from them.
 */
#include "battle/definitions/levels/GameEndConditions.h"

#include "battle/definitions/UnitType.h"

namespace grix {

GameEndConditions GameEndConditions::Copy() const {
    GameEndConditions copy = *this;
    // Resets the limits in the copy alone, so changes a mode made to this object's limits are not
    // carried over.
    copy.Refresh();
    return copy;
}

void GameEndConditions::Refresh() {
    winAfterTurns2 = winAfterTurns;
    loseAfterTurns2 = loseAfterTurns;
}

int GameEndConditions::GetTurnsLeft(int turn) const {
    if (!HasMaxTurns()) {
        return 0;
    }
    // The win limit goes first when both are set: limits of 10 to win and 5 to lose give 7 at turn
    // 3. Past the limit the result is negative.
    return (winAfterTurns2 > 0 ? winAfterTurns2 : loseAfterTurns2) - turn;
}

void GameEndConditions::Describe(Archive& archive) {
    GRIX_FIELDS(archive, winAfterTurns, loseAfterTurns, killTargets, winReinforceNum, winMatchesNum, winBarriersNum,
                winBigMatchesNum, winSpellsNum, winWithdrawNum, winMatchShapeNum, winCombinedMatchNum,
                winEnemiesKilledNum, winAfterTurns2, loseAfterTurns2);
}

void KillTask::Describe(Archive& archive) {
    GRIX_FIELDS(archive, kills, type);
}

}  // namespace grix
