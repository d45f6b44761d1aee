#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/Rounding.h"

namespace grix {

/// A signed duration in ticks of 100 ns. Arithmetic stops at MinValue() and MaxValue() instead of wrapping.
///
///     TimeSpan left = endsOn - now;
///     if (left < TimeSpan::FromHours(1)) {
///         text = fmt::format("{}m {}s", left.Minutes(), left.Seconds());
///     }
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : TimeSpan(FromDays(days) + FromHours(hours) + FromMinutes(minutes) + FromSeconds(seconds) +
                   FromMilliseconds(milliseconds)) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MinValue() { return FromTicks(std::numeric_limits<int64_t>::min()); }
    static constexpr TimeSpan MaxValue() { return FromTicks(std::numeric_limits<int64_t>::max()); }

    static constexpr TimeSpan FromTicks(int64_t count) {
        TimeSpan span;
        span.ticks = count;
        return span;
    }

    // Whole numbers are exact; fractions are kept to the nearest tick.
    static constexpr TimeSpan FromMilliseconds(double count) { return FromUnits(count, kTicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(double count) { return FromUnits(count, kTicksPerSecond); }
    static constexpr TimeSpan FromMinutes(double count) { return FromUnits(count, kTicksPerMinute); }
    static constexpr TimeSpan FromHours(double count) { return FromUnits(count, kTicksPerHour); }
    static constexpr TimeSpan FromDays(double count) { return FromUnits(count, kTicksPerDay); }

    constexpr int64_t Ticks() const { return ticks; }

    // The components, each with the sign of the whole: 36 hours are 1 day and 12 hours.
    constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    // The whole duration in one unit: 36 hours are 1.5 days.
    constexpr double TotalDays() const { return InUnits(kTicksPerDay); }
    constexpr double TotalHours() const { return InUnits(kTicksPerHour); }
    constexpr double TotalMinutes() const { return InUnits(kTicksPerMinute); }
    constexpr double TotalSeconds() const { return InUnits(kTicksPerSecond); }
    constexpr double TotalMilliseconds() const { return InUnits(kTicksPerMillisecond); }

    // The same with the fraction dropped.
    constexpr int64_t WholeSeconds() const { return ticks / kTicksPerSecond; }
    constexpr int64_t WholeMilliseconds() const { return ticks / kTicksPerMillisecond; }

    constexpr TimeSpan Abs() const { return ticks < 0 ? -*this : *this; }

    /// To the nearest millisecond, halves away from zero.
    constexpr TimeSpan RoundedToMilliseconds() const {
        const TimeSpan half = FromTicks(ticks < 0 ? -kTicksPerMillisecond / 2 : kTicksPerMillisecond / 2);
        return FromTicks((*this + half).WholeMilliseconds() * kTicksPerMillisecond);
    }

    /// "[-][d.]hh:mm:ss[.fffffff]", such as "1.02:03:04". This is also what fmt prints.
    std::string ToString() const;

    /// The magnitude by a pattern of d, h, m, s (doubled: two digits) and f (one per decimal): "mm:ss.ff".
    /// Other characters, and any after a backslash or in single quotes, are copied.
    std::string ToString(std::string_view pattern) const;

    /// Reads what ToString() writes; the seconds may be left out, and a lone number counts days.
    static std::optional<TimeSpan> TryParse(std::string_view text);

    constexpr auto operator<=>(const TimeSpan&) const = default;

    constexpr TimeSpan operator-() const { return TimeSpan() - *this; }

    constexpr TimeSpan operator+(TimeSpan other) const {
        int64_t sum = 0;
        if (__builtin_add_overflow(ticks, other.ticks, &sum)) {
            return Limit(ticks < 0);
        }
        return FromTicks(sum);
    }

    constexpr TimeSpan operator-(TimeSpan other) const {
        int64_t difference = 0;
        if (__builtin_sub_overflow(ticks, other.ticks, &difference)) {
            return Limit(ticks < 0);
        }
        return FromTicks(difference);
    }

    constexpr TimeSpan operator*(std::integral auto factor) const {
        int64_t product = 0;
        if (__builtin_mul_overflow(ticks, factor, &product)) {
            return Limit((ticks < 0) != (factor < 0));
        }
        return FromTicks(product);
    }

    constexpr TimeSpan operator*(double factor) const { return FromUnits(static_cast<double>(ticks) * factor, 1); }
    constexpr TimeSpan operator/(double divisor) const { return FromUnits(static_cast<double>(ticks) / divisor, 1); }
    constexpr double operator/(TimeSpan other) const { return InUnits(other.ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    static constexpr TimeSpan Limit(bool negative) { return negative ? MinValue() : MaxValue(); }

    // The whole part is scaled as an integer: a date in milliseconds has more ticks than a double holds exactly.
    static constexpr TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
        const auto whole = SaturatingCast<int64_t>(count);
        const double fraction = (count - static_cast<double>(whole)) * static_cast<double>(ticksPerUnit);
        const auto rest = SaturatingCast<int64_t>(fraction < 0 ? fraction - 0.5 : fraction + 0.5);
        return FromTicks(whole) * ticksPerUnit + FromTicks(rest);
    }

    constexpr double InUnits(int64_t ticksPerUnit) const {
        const auto unit = static_cast<double>(ticksPerUnit);
        if (ticksPerUnit > 0 && ticks % ticksPerUnit == 0) {
            return static_cast<double>(ticks / ticksPerUnit);
        }
        return static_cast<double>(ticks) / unit;
    }

    int64_t ticks = 0;
};

}  // namespace grix

template <>
struct fmt::formatter<grix::TimeSpan> : fmt::formatter<std::string_view> {
    auto format(grix::TimeSpan span, format_context& context) const {
        return formatter<std::string_view>::format(span.ToString(), context);
    }
};
