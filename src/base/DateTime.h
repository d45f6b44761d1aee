#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/Rounding.h"
#include "base/TimeSpan.h"

namespace grix {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// An instant in UTC, in ticks of 100 ns since 0001-01-01. Arithmetic stops at MinValue() and MaxValue(), so content
/// that says "never" with a huge number is safe to add to. The default is MinValue(). The time now comes from
/// TimeManager.
///
///     const DateTime endsOn = DateTime::FromUnixMilliseconds(message.startsOn).AddDays(7);
///     const TimeSpan left = endsOn - TimeManager::ServerTimeUtc();
///     endsOn.ToString("yyyy-MM-dd HH:mm");
class DateTime {
public:
    constexpr DateTime() = default;

    /// Throws std::out_of_range when there is no such date or time of day.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return FromTicks(kMaxTicks); }
    static constexpr DateTime UnixEpoch() { return FromTicks(kUnixEpochTicks); }

    static constexpr DateTime FromTicks(int64_t count) {
        DateTime time;
        time.ticks = Clamp(count, 0, kMaxTicks);
        return time;
    }

    static constexpr DateTime FromUnixMilliseconds(int64_t milliseconds) {
        return UnixEpoch() + TimeSpan::FromTicks(TimeSpan::kTicksPerMillisecond) * milliseconds;
    }

    static constexpr DateTime FromUnixSeconds(int64_t seconds) {
        return UnixEpoch() + TimeSpan::FromTicks(TimeSpan::kTicksPerSecond) * seconds;
    }

    constexpr int64_t Ticks() const { return ticks; }
    constexpr int64_t ToUnixMilliseconds() const { return (*this - UnixEpoch()).WholeMilliseconds(); }
    constexpr int64_t ToUnixSeconds() const { return (*this - UnixEpoch()).WholeSeconds(); }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }

    constexpr grix::DayOfWeek DayOfWeek() const {
        return static_cast<grix::DayOfWeek>((ticks / TimeSpan::kTicksPerDay + 1) % 7);
    }

    /// The midnight that began this day.
    constexpr DateTime Date() const { return *this - TimeOfDay(); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::kTicksPerDay); }

    [[nodiscard]] constexpr DateTime AddTicks(int64_t n) const { return *this + TimeSpan::FromTicks(n); }
    [[nodiscard]] constexpr DateTime AddMilliseconds(double n) const { return *this + TimeSpan::FromMilliseconds(n); }
    [[nodiscard]] constexpr DateTime AddSeconds(double n) const { return *this + TimeSpan::FromSeconds(n); }
    [[nodiscard]] constexpr DateTime AddMinutes(double n) const { return *this + TimeSpan::FromMinutes(n); }
    [[nodiscard]] constexpr DateTime AddHours(double n) const { return *this + TimeSpan::FromHours(n); }
    [[nodiscard]] constexpr DateTime AddDays(double n) const { return *this + TimeSpan::FromDays(n); }

    /// Keeps the day of the month, or takes the last day of a shorter month.
    [[nodiscard]] DateTime AddMonths(int64_t months) const;
    [[nodiscard]] DateTime AddYears(int years) const { return AddMonths(int64_t{12} * years); }

    static int DaysInMonth(int year, int month);

    /// "03/14/2024 15:09:26", for logs and debug screens. This is also what fmt prints.
    std::string ToString() const;

    /// By a pattern of yyyy, yy, M, MM, MMM, MMMM, d, dd, ddd, dddd, H, HH, h, hh, m, mm, s, ss, tt and f (one per
    /// decimal). Other characters, and any after a backslash or in single quotes, are copied. Names are English.
    std::string ToString(std::string_view pattern) const;

    /// "2024-03-14T15:09:26.535Z", with as many decimals as it takes to read the same instant back.
    std::string ToIsoString() const;

    /// Reads "yyyy-MM-dd", optionally followed by 'T' or a blank, "HH:mm[:ss[.f…]]" and "Z" or an offset.
    /// A time without a zone is UTC.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    constexpr auto operator<=>(const DateTime&) const = default;

    constexpr DateTime operator+(TimeSpan span) const { return FromTicks((TimeSpan::FromTicks(ticks) + span).Ticks()); }
    constexpr DateTime operator-(TimeSpan span) const { return FromTicks((TimeSpan::FromTicks(ticks) - span).Ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

private:
    static constexpr int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;
    static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

    int64_t ticks = 0;
};

}  // namespace grix

template <>
struct fmt::formatter<grix::DateTime> : fmt::formatter<std::string_view> {
    auto format(grix::DateTime time, format_context& context) const {
        return formatter<std::string_view>::format(time.ToString(), context);
    }
};
