/*
 * Defines a pair of ints as a small value type, passed by copy and usable in constant expressions.
 * The equality operator and the hash below let it serve as a key in unordered containers, and the
 * formatter lets fmt print it through ToString.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <fmt/format.h>

namespace grix {

class Archive;

/// A cell of the board (column x, row y), an offset between cells or a size in cells. Arithmetic is per component,
/// and a plain number applies to both.
struct Vector2i {
    int x = 0;
    int y = 0;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2i Zero;
    static const Vector2i One;
    static const Vector2i Two;
    static const Vector2i Up;
    static const Vector2i Down;
    static const Vector2i Left;
    static const Vector2i Right;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x, int y) : x(x), y(y) {}

    /// "X: 1 y: 2"
    std::string ToString() const;
    void Describe(Archive& archive);

    constexpr bool operator==(const Vector2i&) const = default;

    constexpr Vector2i operator+(Vector2i other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2i operator-(Vector2i other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2i operator*(Vector2i other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2i operator+(int n) const { return {x + n, y + n}; }
    constexpr Vector2i operator-(int n) const { return {x - n, y - n}; }
    constexpr Vector2i operator*(int n) const { return {x * n, y * n}; }
    constexpr Vector2i& operator+=(Vector2i other) { return *this = *this + other; }
    constexpr Vector2i& operator-=(Vector2i other) { return *this = *this - other; }
};

inline constexpr Vector2i Vector2i::Zero{0, 0};
inline constexpr Vector2i Vector2i::One{1, 1};
inline constexpr Vector2i Vector2i::Two{2, 2};
// Up means a growing y: {3, 4} + Up is {3, 5}.
inline constexpr Vector2i Vector2i::Up{0, 1};
inline constexpr Vector2i Vector2i::Down{0, -1};
inline constexpr Vector2i Vector2i::Left{-1, 0};
inline constexpr Vector2i Vector2i::Right{1, 0};

}  // namespace grix

template <>
struct std::hash<grix::Vector2i> {
    // The cast comes before the product, so a negative or large x wraps as an unsigned number
    // instead of overflowing an int. The factor makes the order count: {1, 2} gives 397 ^ 2 = 399
    // and {2, 1} gives 794 ^ 1 = 795.
    size_t operator()(grix::Vector2i vector) const { return static_cast<size_t>(vector.x) * 397 ^ vector.y; }
};

template <>
struct fmt::formatter<grix::Vector2i> : fmt::formatter<std::string_view> {
    // Going through the string_view formatter makes width and alignment work, as in "{:>12}".
    auto format(grix::Vector2i vector, format_context& context) const {
        return formatter<std::string_view>::format(vector.ToString(), context);
    }
};
