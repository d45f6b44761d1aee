#pragma once

#include "core/math/Fix64Vector2.h"
#include "engine/math/Vector.h"

namespace grix {

class Unit;

/// Where a unit stands, as opposed to which cell it is anchored in.
namespace UnitGridViewUtils {

/// How far from its anchor cell the unit is drawn, in game units: its movement, and the centring of its footprint.
Vector2 GetUnitGameOffset(const Unit& unit, Vector2 extraOffset = {});
/// The anchor cell plus the movement offset, in game coordinates. Exact, so rules may use it.
Fix64Vector2 GetUnitGamePosition(const Unit& unit);

}  // namespace UnitGridViewUtils
}  // namespace grix
