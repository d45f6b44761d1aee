/*
 * Acts once, when the split starts, and gives the board a shield, hit points or both, each sized
 * by the skill's power.
 */
#include "battle/skills/behaviors/AddShieldBehavior.h"

#include "battle/board/Board.h"

namespace grix {

namespace {

constexpr int kDefaultShieldTurns = 2;

}  // namespace

void AddShieldBehavior::OnStart(const CellList&, Board& board) {
    const UnitAbilityStats stats = skill.GetSkillStats();
    if (!definition.onStart || !definition.usePower || stats.power < 1) {
        return;
    }

    const int duration = definition.evolveDuration ? stats.evolve : kDefaultShieldTurns;
    // An evolve of 0 drops the shield but still lets `addHp` heal.
    if (definition.addShield && duration >= 1) {
        board.AddShield(stats.power, duration);
    }
    if (definition.addHp) {
        board.AddHp(stats.power);
    }
}

}  // namespace grix
