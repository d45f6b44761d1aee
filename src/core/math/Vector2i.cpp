/*
 * Gives a vector its text form and names its fields to an Archive.
 */
#include "core/math/Vector2i.h"

#include "base/Archive.h"

namespace grix {

std::string Vector2i::ToString() const {
    return fmt::format("X: {} y: {}", x, y);
}

void Vector2i::Describe(Archive& archive) {
    GRIX_FIELDS(archive, x, y);
}

}  // namespace grix
