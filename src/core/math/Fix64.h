#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "base/Rounding.h"

namespace grix {

class Archive;

enum class MidpointRounding { ToEven, AwayFromZero };

/// The signed Q31.32 number that battles compute with, so that they give the same bits on every device. Replays and
/// the server's checks depend on every rounding and overflow case here.
///
/// An `int` converts by itself; every other conversion is explicit, and those to integers round down.
///
///     const Fix64 half = Fix64::FromIntFraction(1, 2);
///     const Fix64 reach = 3 * half + Fix64(0.25);
///     reach.ToInt();  // 1
class Fix64 {
public:
    static constexpr int FRACTIONAL_PLACES = 32;
    static constexpr int NUM_BITS = 64;

    // Raw values.
    static constexpr int64_t MAX_VALUE = std::numeric_limits<int64_t>::max();
    static constexpr int64_t MIN_VALUE = std::numeric_limits<int64_t>::min();
    static constexpr int64_t ONE = int64_t{1} << FRACTIONAL_PLACES;
    static constexpr int64_t PI = 13'493'037'704;
    static constexpr int64_t PI_OVER_2 = 6'746'518'852;
    static constexpr int64_t PI_TIMES_2 = 26'986'075'409;

    /// The step between two neighbouring numbers.
    static constexpr double Precision = 1.0 / ONE;

    static const Fix64 MaxValue;
    static const Fix64 MinValue;
    static const Fix64 One;
    static const Fix64 Zero;
    static const Fix64 OnePercent;
    static const Fix64 OneTenth;
    static const Fix64 OneHalf;
    static const Fix64 Pi;
    static const Fix64 PiOver2;
    static const Fix64 PiTimes2;
    static const Fix64 PiInv;
    static const Fix64 PiOver2Inv;

    constexpr Fix64() = default;

    // A template, so that a float never slips in by way of an int.
    constexpr Fix64(std::same_as<int> auto value) : rawValue(value * ONE) {}

    /// A whole number, not a raw value. Wraps outside the range.
    constexpr explicit Fix64(int64_t value) : rawValue(value << FRACTIONAL_PLACES) {}

    /// Truncates toward zero; saturates outside the range, and NaN gives zero.
    constexpr explicit Fix64(double value) : rawValue(TruncateToInt64(value * ONE)) {}

    static constexpr Fix64 FromRaw(int64_t raw) {
        Fix64 number;
        number.rawValue = raw;
        return number;
    }

    static constexpr Fix64 FromInt(int value) { return value; }
    static Fix64 FromIntFraction(int numerator, int denominator) { return FromInt(numerator) / denominator; }

    constexpr int64_t RawValue() const { return rawValue; }
    constexpr int ToInt() const { return static_cast<int>(rawValue >> FRACTIONAL_PLACES); }
    constexpr float ToFloat() const { return static_cast<float>(rawValue) / ONE; }
    constexpr double ToDouble() const { return static_cast<double>(rawValue) / ONE; }

    constexpr explicit operator int() const { return ToInt(); }
    constexpr explicit operator int64_t() const { return ToInt(); }
    constexpr explicit operator float() const { return ToFloat(); }
    constexpr explicit operator double() const { return ToDouble(); }

    /// In decimal, with the ten places that tell neighbouring numbers apart and no trailing zeros.
    std::string ToString() const;

    /// Written as a plain number, which reads back exactly below 2^21.
    void DescribeValue(Archive& archive);

    constexpr int GetHashCode() const { return static_cast<int>(rawValue) ^ ToInt(); }
    constexpr int CompareTo(Fix64 other) const { return (*this > other) - (*this < other); }
    friend constexpr auto operator<=>(Fix64, Fix64) = default;

    /// Saturates.
    friend constexpr Fix64 operator+(Fix64 x, Fix64 y) {
        int64_t sum = 0;
        if (__builtin_add_overflow(x.rawValue, y.rawValue, &sum)) {
            return FromRaw(x.rawValue > 0 ? MAX_VALUE : MIN_VALUE);
        }
        return FromRaw(sum);
    }

    /// Saturates.
    friend constexpr Fix64 operator-(Fix64 x, Fix64 y) {
        int64_t difference = 0;
        if (__builtin_sub_overflow(x.rawValue, y.rawValue, &difference)) {
            return FromRaw(x.rawValue < 0 ? MIN_VALUE : MAX_VALUE);
        }
        return FromRaw(difference);
    }

    /// Rounds down. Near and past overflow `x * y` and `y * x` can differ, so the order of operands matters.
    friend Fix64 operator*(Fix64 x, Fix64 y);

    /// Rounds to nearest, halves away from zero. Throws std::domain_error for a zero divisor.
    friend Fix64 operator/(Fix64 x, Fix64 y);

    /// Has the sign of `x`. A zero divisor leaves `x` as it is.
    friend constexpr Fix64 operator%(Fix64 x, Fix64 y) {
        if (y.rawValue == 0) {
            return x;
        }
        // The processor traps on the smallest integer modulo -1.
        return y.rawValue == -1 ? Fix64() : FromRaw(x.rawValue % y.rawValue);
    }

    constexpr Fix64 operator-() const { return Fix64() - *this; }
    constexpr Fix64& operator+=(Fix64 other) { return *this = *this + other; }
    constexpr Fix64& operator-=(Fix64 other) { return *this = *this - other; }
    Fix64& operator*=(Fix64 other) { return *this = *this * other; }
    Fix64& operator/=(Fix64 other) { return *this = *this / other; }
    constexpr Fix64& operator%=(Fix64 other) { return *this = *this % other; }

    // The fast forms wrap where the operators saturate.
    static constexpr Fix64 FastAdd(Fix64 x, Fix64 y) { return FromRaw(x.rawValue + y.rawValue); }
    static constexpr Fix64 FastSub(Fix64 x, Fix64 y) { return FromRaw(x.rawValue - y.rawValue); }
    static Fix64 FastMul(Fix64 x, Fix64 y);
    static constexpr Fix64 FastMod(Fix64 x, Fix64 y) { return x % y; }
    static constexpr Fix64 FastAbs(Fix64 x) { return x.rawValue < 0 ? FastSub(0, x) : x; }

    static constexpr Fix64 Abs(Fix64 x) { return x.rawValue < 0 ? -x : x; }
    static constexpr int Sign(Fix64 x) { return x.CompareTo(0); }
    static constexpr Fix64 Max(Fix64 a, Fix64 b) { return a > b ? a : b; }
    static constexpr Fix64 Min(Fix64 a, Fix64 b) { return a < b ? a : b; }
    static constexpr Fix64 Floor(Fix64 x) { return x.ToInt(); }
    static constexpr Fix64 Ceiling(Fix64 x) { return x == Floor(x) ? x : Floor(x) + 1; }
    static Fix64 Round(Fix64 x, MidpointRounding midpointRounding);
    static int RoundToInt(Fix64 x, MidpointRounding midpointRounding) { return Round(x, midpointRounding).ToInt(); }

    /// Throws std::out_of_range for a negative number.
    static Fix64 Sqrt(Fix64 x);

private:
    int64_t rawValue = 0;
};

inline constexpr Fix64 Fix64::MaxValue = FromRaw(MAX_VALUE);
inline constexpr Fix64 Fix64::MinValue = FromRaw(MIN_VALUE);
inline constexpr Fix64 Fix64::One = FromRaw(ONE);
inline constexpr Fix64 Fix64::Zero = FromRaw(0);
inline constexpr Fix64 Fix64::OnePercent = FromRaw(42'949'673);
inline constexpr Fix64 Fix64::OneTenth = FromRaw(429'496'730);
inline constexpr Fix64 Fix64::OneHalf = FromRaw(ONE / 2);
inline constexpr Fix64 Fix64::Pi = FromRaw(PI);
inline constexpr Fix64 Fix64::PiOver2 = FromRaw(PI_OVER_2);
inline constexpr Fix64 Fix64::PiTimes2 = FromRaw(PI_TIMES_2);
inline constexpr Fix64 Fix64::PiInv = FromRaw(1'367'130'551);
inline constexpr Fix64 Fix64::PiOver2Inv = FromRaw(2'734'261'102);

/// The battle clock.
namespace Fix64Constants {

inline constexpr int targetFps = 60;

/// One tick: the nearest number to 1/60, which is slightly below it.
inline constexpr Fix64 fixedDeltaTime = Fix64::FromRaw(71'582'788);

}  // namespace Fix64Constants

}  // namespace grix

template <>
struct std::hash<grix::Fix64> {
    size_t operator()(grix::Fix64 number) const { return number.GetHashCode(); }
};

template <>
struct fmt::formatter<grix::Fix64> : fmt::formatter<std::string_view> {
    auto format(grix::Fix64 number, format_context& context) const {
        return formatter<std::string_view>::format(number.ToString(), context);
    }
};
