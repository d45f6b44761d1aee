/*
 * Removes enemy attackers that have run too far without hitting anything. FixedUpdate scans the
 * enemy board, maps each attacking unit to a row of this side's board and compares that row with a
 * limit that depends on what stands in the attacker's columns. A unit past the limit has its skill
 * stopped, sets off its death attacks and then vanishes.
 */
#include "battle/board/baselines/KillOnMissBaseline.h"

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/board/UnitGridViewUtils.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// How much further an attacker gets when there is something for it to hit.
constexpr int kRowsWithTarget = 4;

}  // namespace

std::unique_ptr<Baseline> KillOnMissBaselineDefinition::CreateBaseline(Board& board, Board& enemyBoard) const {
    return Initialize(std::make_unique<KillOnMissBaseline>(board, enemyBoard, *this));
}

void KillOnMissBaselineDefinition::Describe(Archive& archive) {
    BaselineDefinition::Describe(archive);
    GRIX_FIELDS(archive, killOffset);
}

KillOnMissBaseline::KillOnMissBaseline(Board& board, Board& enemyBoard, const KillOnMissBaselineDefinition& definition)
    : Baseline(board), enemyBoard(enemyBoard), definition(definition) {}

void KillOnMissBaseline::FixedUpdate() {
    // By index, since a death attack may change the list.
    const std::vector<Unit*>& units = enemyBoard.unitGrid.GetAllUnits();
    for (size_t i = 0; i < units.size(); ++i) {
        Unit& unit = *units[i];
        if (unit.state == Unit::State::Attacking && HasMissed(unit)) {
            unit.StopActiveSkill(true);
            unit.TriggerOnDeathAttacks(true);
            unit.Vanish();
        }
    }
}

bool KillOnMissBaseline::HasMissed(const Unit& attacker) const {
    const int row = CoordinateConverter::GameToBoard(UnitGridViewUtils::GetUnitGamePosition(attacker), board).y;
    // With a killOffset of 2, an attacker is lost from row 2 on a clear path, and from row 6
    // otherwise.
    return row >= definition.killOffset + (HasClearPath(attacker) ? 0 : kRowsWithTarget);
}

bool KillOnMissBaseline::HasClearPath(const Unit& attacker) const {
    const int left = attacker.GetPosition().x;
    for (int x = left; x < left + attacker.size().x; ++x) {
        const Unit* first = board.GetFirstUnitInColumn(x, false);
        // A wide attacker needs all of its columns clear; a column that is empty or whose first
        // unit is ethereal counts as clear.
        if (first != nullptr && !first->IsEthereal()) {
            return false;
        }
    }
    return true;
}

}  // namespace grix
