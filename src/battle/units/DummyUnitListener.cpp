/*
 * Works out the world position from the unit's own cell, side and game offset, as there is no
 * scene node to ask; the locator flag changes nothing.
 */
#include "battle/units/DummyUnitListener.h"

#include "battle/board/CoordinateConverter.h"
#include "battle/board/UnitGridViewUtils.h"
#include "battle/units/Unit.h"

namespace grix {

Vector3 DummyUnitListener::GetPosition(bool /*locator*/) {
    const CoordinateConverter converter = CoordinateConverter::Between(unit.board, unit.otherBoard);
    return converter.BoardToWorld(unit.GetPosition(), unit.GetSide()) +
           converter.GameDistanceToWorld(UnitGridViewUtils::GetUnitGameOffset(unit));
}

}  // namespace grix
