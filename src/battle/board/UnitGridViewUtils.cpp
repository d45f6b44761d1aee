/*
 * Turns a unit's anchor and movement offset into a place on the game plane, once as floats for
 * drawing and once in fixed point, flipping the row part for the enemy.
 */
#include "battle/board/UnitGridViewUtils.h"

#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/TweakValues.h"
#include "battle/units/Unit.h"

namespace grix::UnitGridViewUtils {

namespace {

/// The enemy's rows run the other way on the game plane.
int RowDirection(const Unit& unit) {
    return unit.GetSide() == Side::Player ? 1 : -1;
}

}  // namespace

Vector2 GetUnitGameOffset(const Unit& unit, Vector2 extraOffset) {
    const Vector2 footprint(unit.size().x, unit.size().y);
    const auto direction = static_cast<float>(RowDirection(unit));

    // This shift is towards the camera on both boards.
    const float shift = footprint.y > 1 ? unit.tweakValues.yOffsetLargeFraction : unit.tweakValues.yOffsetFraction;
    // The anchor is the lowest column and row, so a 2x2 piece is moved by half a cell each way, in
    // y by -0.5 for the enemy, before the shift.
    const Vector2 centring((footprint.x - 1) / 2, direction * (footprint.y - 1) / 2 + footprint.y * shift);

    const Vector2 movement = extraOffset + Vector2(unit.offset.x.ToFloat(), unit.offset.y.ToFloat());
    return Vector2(movement.x, direction * movement.y) + centring;
}

Fix64Vector2 GetUnitGamePosition(const Unit& unit) {
    // Leaves out the centring and the shift, which concern drawing alone.
    return CoordinateConverter::BoardToGame(unit.GetPosition(), unit.board) +
           Fix64Vector2(unit.offset.x, unit.offset.y * RowDirection(unit));
}

}  // namespace grix::UnitGridViewUtils
