#pragma once

#include "base/Enum.h"

namespace grix {

/// A unit's colour. The values are single bits, so that one value can also stand for a set of colours.
GRIX_FLAGS(UnitElement, NONE = 0, RED = 1, GREEN = 2, BLUE = 4, YELLOW = 8, PURPLE = 16, ALL = 65535);

/// The value of a single element among the four that units have, or `other` for any other value (blue, none, a set).
template <class T>
T& ByUnitElement(UnitElement element, T& red, T& green, T& yellow, T& purple, T& other) {
    switch (element) {
        case UnitElement::RED:
            return red;
        case UnitElement::GREEN:
            return green;
        case UnitElement::YELLOW:
            return yellow;
        case UnitElement::PURPLE:
            return purple;
        default:
            return other;
    }
}

}  // namespace grix
