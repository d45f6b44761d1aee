/*
 * Holds the vector operations that check an index, need a length, or turn the vector into text or
 * archive fields.
 */
#include "core/math/Fix64Vector2.h"

#include <stdexcept>

#include "base/Archive.h"

namespace grix {

Fix64& Fix64Vector2::operator[](int index) {
    if (index != 0 && index != 1) {
        throw std::out_of_range("Invalid Fix64Vector2 index!");
    }
    return index == 0 ? x : y;
}

Fix64 Fix64Vector2::operator[](int index) const {
    Fix64Vector2 copy = *this;
    return copy[index];
}

Fix64Vector2 Fix64Vector2::Normalized() const {
    // Squares round down, so a tiny vector such as (2^-17, 0) has magnitude 0 and also becomes
    // `zero`.
    const Fix64 magnitude = Magnitude();
    return magnitude > Fix64::Zero ? *this / magnitude : zero;
}

Fix64Vector2 Fix64Vector2::ClampMagnitude(Fix64Vector2 vector, Fix64 maxLength) {
    // Comparing squares spares short vectors the root and its rounding. Clamping (3, 4) to 2 finds
    // 25 > 4 and gives about (1.2, 1.6).
    if (vector.SqrMagnitude() > maxLength * maxLength) {
        return vector / vector.Magnitude() * maxLength;
    }
    return vector;
}

Fix64Vector2 Fix64Vector2::Min(Fix64Vector2 lhs, Fix64Vector2 rhs) {
    return {Fix64::Min(lhs.x, rhs.x), Fix64::Min(lhs.y, rhs.y)};
}

Fix64Vector2 Fix64Vector2::Max(Fix64Vector2 lhs, Fix64Vector2 rhs) {
    return {Fix64::Max(lhs.x, rhs.x), Fix64::Max(lhs.y, rhs.y)};
}

std::string Fix64Vector2::ToString() const {
    return fmt::format("({}, {})", x, y);
}

void Fix64Vector2::Describe(Archive& archive) {
    GRIX_FIELDS(archive, x, y);
}

}  // namespace grix
