#pragma once

#include "base/Enum.h"

namespace grix {

/// A unit's colour. The values are single bits, so that one value can also stand for a set of colours.
GRIX_FLAGS(UnitElement, NONE = 0, RED = 1, GREEN = 2, BLUE = 4, YELLOW = 8, PURPLE = 16, ALL = 65535);

}  // namespace grix
