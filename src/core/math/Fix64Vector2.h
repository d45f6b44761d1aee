/*
 * Defines a pair of Fix64 components with arithmetic that inherits the rounding, saturation and
 * exceptions of Fix64. Lengths build on each other: Magnitude takes the root of SqrMagnitude,
 * which is the Dot of the vector with itself, and Normalized divides by Magnitude. The compound
 * operators assign the result of the plain ones, so both give the same bits. Formatting goes
 * through ToString.
 */
#pragma once

#include <string>

#include <fmt/format.h>

#include "core/math/Fix64.h"

namespace grix {

/// A position, direction or speed in a battle. Everything works per component with the operations of Fix64.
struct Fix64Vector2 {
    Fix64 x;
    Fix64 y;

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow below the class.
    static const Fix64Vector2 zero;
    static const Fix64Vector2 one;
    static const Fix64Vector2 up;
    static const Fix64Vector2 down;
    static const Fix64Vector2 left;
    static const Fix64Vector2 right;

    constexpr Fix64Vector2() = default;
    constexpr Fix64Vector2(Fix64 x, Fix64 y) : x(x), y(y) {}

    /// 0 is x and 1 is y; any other index throws std::out_of_range.
    Fix64& operator[](int index);
    Fix64 operator[](int index) const;

    constexpr void Set(Fix64 newX, Fix64 newY) { *this = {newX, newY}; }
    void Scale(Fix64Vector2 scale) { *this = *this * scale; }

    /// Makes the length 1. A vector without length becomes `zero`.
    void Normalize() { *this = Normalized(); }
    Fix64Vector2 Normalized() const;

    // Saturates once the sum of squares reaches 2^31, so Magnitude never exceeds about 46341:
    // (50000, 0) reports that length too.
    Fix64 SqrMagnitude() const { return Dot(*this, *this); }
    Fix64 Magnitude() const { return Fix64::Sqrt(SqrMagnitude()); }

    static Fix64Vector2 Scale(Fix64Vector2 a, Fix64Vector2 b) { return a * b; }
    // Keeps `lhs` first in both products, so near overflow swapping the arguments can change the
    // result.
    static Fix64 Dot(Fix64Vector2 lhs, Fix64Vector2 rhs) { return lhs.x * rhs.x + lhs.y * rhs.y; }
    static Fix64 SqrMagnitude(Fix64Vector2 vector) { return vector.SqrMagnitude(); }
    static Fix64Vector2 ClampMagnitude(Fix64Vector2 vector, Fix64 maxLength);
    static Fix64Vector2 Min(Fix64Vector2 lhs, Fix64Vector2 rhs);
    static Fix64Vector2 Max(Fix64Vector2 lhs, Fix64Vector2 rhs);

    /// "(1.5, -2)"
    std::string ToString() const;
    // The shift makes the order of the components count: (1, 2) gives 1 ^ 8 = 9, and (2, 1) gives
    // 2 ^ 4 = 6.
    constexpr int GetHashCode() const { return x.GetHashCode() ^ (y.GetHashCode() << 2); }

    void Describe(Archive& archive);

    // Exact, without tolerance: vectors one raw step apart are unequal.
    constexpr bool operator==(const Fix64Vector2&) const = default;

    constexpr Fix64Vector2 operator-() const { return {-x, -y}; }
    constexpr Fix64Vector2 operator+(Fix64Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Fix64Vector2 operator-(Fix64Vector2 other) const { return {x - other.x, y - other.y}; }
    Fix64Vector2 operator*(Fix64Vector2 other) const { return {x * other.x, y * other.y}; }
    // Throws std::domain_error if either component of `other` is zero.
    Fix64Vector2 operator/(Fix64Vector2 other) const { return {x / other.x, y / other.y}; }
    Fix64Vector2 operator*(Fix64 factor) const { return {x * factor, y * factor}; }
    Fix64Vector2 operator/(Fix64 divisor) const { return {x / divisor, y / divisor}; }

    /// The component stays the first operand of each product.
    friend Fix64Vector2 operator*(Fix64 factor, Fix64Vector2 vector) { return vector * factor; }

    constexpr Fix64Vector2& operator+=(Fix64Vector2 other) { return *this = *this + other; }
    constexpr Fix64Vector2& operator-=(Fix64Vector2 other) { return *this = *this - other; }
    Fix64Vector2& operator*=(Fix64 factor) { return *this = *this * factor; }
    Fix64Vector2& operator/=(Fix64 divisor) { return *this = *this / divisor; }
};

inline constexpr Fix64Vector2 Fix64Vector2::zero{0, 0};
inline constexpr Fix64Vector2 Fix64Vector2::one{1, 1};
inline constexpr Fix64Vector2 Fix64Vector2::up{0, 1};
inline constexpr Fix64Vector2 Fix64Vector2::down{0, -1};
inline constexpr Fix64Vector2 Fix64Vector2::left{-1, 0};
inline constexpr Fix64Vector2 Fix64Vector2::right{1, 0};

}  // namespace grix

// Inherits the text formatter's options, so width and alignment apply to the whole vector:
// "{:>10}" puts one space before "(1.5, -2)".
template <>
struct fmt::formatter<grix::Fix64Vector2> : fmt::formatter<std::string_view> {
    auto format(grix::Fix64Vector2 vector, format_context& context) const {
        return formatter<std::string_view>::format(vector.ToString(), context);
    }
};
