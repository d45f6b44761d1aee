#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// Rounding and conversion that give the same answer on every compiler and for every input, NaN included.
// A float argument is worked on as a float, a double as a double.
//
//     RoundToInt(2.5f)          // 2: halves go to the even neighbour
//     RoundHalfAwayToInt(2.5f)  // 3
//     TruncateToInt(1e30)       // INT_MAX, where a cast would be undefined
//     Lerp(10.0f, 20.0f, 1.5f)  // 20

namespace grix {

/// Drops the fraction. A value outside the integer's range gives the nearest limit, NaN gives 0.
template <std::integral Integer, std::floating_point Real>
constexpr Integer SaturatingCast(Real value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) {
        return 0;
    }
    if (value <= static_cast<Real>(Limits::min())) {
        return Limits::min();
    }
    if (value >= static_cast<Real>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<Integer>(value);
}

/// To the nearest whole number, halves to the even neighbour. This is the game's ordinary rounding.
template <std::floating_point Real>
Real RoundHalfEven(Real value) {
    return std::nearbyint(value);
}

/// To the nearest whole number, halves away from zero.
template <std::floating_point Real>
Real RoundHalfAway(Real value) {
    return std::round(value);
}

/// To a number of decimals, halves to the even neighbour.
inline double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::isfinite(value * scale) ? RoundHalfEven(value * scale) / scale : value;
}

/// To a number of decimals, halves away from zero.
inline double RoundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::isfinite(value * scale) ? RoundHalfAway(value * scale) / scale : value;
}

constexpr int TruncateToInt(std::floating_point auto value) {
    return SaturatingCast<int>(value);
}

constexpr int64_t TruncateToInt64(std::floating_point auto value) {
    return SaturatingCast<int64_t>(value);
}

int FloorToInt(std::floating_point auto value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(std::floating_point auto value) {
    return TruncateToInt(std::ceil(value));
}

/// Halves go to the even neighbour.
int RoundToInt(std::floating_point auto value) {
    return TruncateToInt(RoundHalfEven(value));
}

/// Halves go to the even neighbour.
int64_t RoundToInt64(std::floating_point auto value) {
    return TruncateToInt64(RoundHalfEven(value));
}

int RoundHalfAwayToInt(std::floating_point auto value) {
    return TruncateToInt(RoundHalfAway(value));
}

/// Unlike std::clamp this is defined for min > max, which content can ask for: the lower bound is tested first.
template <typename T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

template <std::floating_point Real>
constexpr Real Clamp01(Real value) {
    return Clamp(value, 0, 1);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to [0, 1].
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between `from` and `to`, clamped to [0, 1]; 0 when the two are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// Moves by at most `maxDelta` and never overshoots.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return target > current ? current + maxDelta : current - maxDelta;
}

/// Equal but for the last few bits.
inline bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::fmax(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::fmax(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace grix
