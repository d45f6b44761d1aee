#include "base/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>

#include "base/Strings.h"
#include "base/TimeText.h"

namespace grix {
namespace {

constexpr int kMaxYear = 9999;
constexpr int kMonthsPerYear = 12;

constexpr std::array<std::string_view, kMonthsPerYear> kMonthNames = {"January",   "February", "March",    "April",
                                                                      "May",       "June",     "July",     "August",
                                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

std::chrono::year_month_day CalendarDate(DateTime time) {
    return std::chrono::sys_days(std::chrono::days((time.Date() - DateTime::UnixEpoch()).Days()));
}

bool Exists(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
    return within(year, 1, kMaxYear) && within(month, 1, kMonthsPerYear) &&
           within(day, 1, DateTime::DaysInMonth(year, month)) && within(hour, 0, 23) && within(minute, 0, 59) &&
           within(second, 0, 59);
}

/// One or two letters ask for the number, three for the short name, four for the whole name.
std::string NumberOrName(int number, std::string_view name, int count) {
    if (count <= 2) {
        return TimeText::Padded(number, count);
    }
    return std::string(count == 3 ? name.substr(0, 3) : name);
}

TimeSpan ReadZoneOffset(TimeText::Reader& reader) {
    if (reader.AtEnd() || reader.Accept('Z')) {
        return {};
    }

    const bool behind = reader.Accept('-');
    if (!behind) {
        reader.Expect('+');
    }
    const int hours = reader.Number(2, 2);
    const int minutes = reader.Accept(':') || !reader.AtEnd() ? reader.Number(2, 2) : 0;
    const TimeSpan offset(hours, minutes, 0);
    return behind ? -offset : offset;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!Exists(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range(fmt::format("No such time: {}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", year, month, day,
                                            hour, minute, second, millisecond));
    }

    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    const auto days = static_cast<int>(date.time_since_epoch().count());
    *this = UnixEpoch() + TimeSpan(days, hour, minute, second, millisecond);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(*this).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).day()));
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DateTime DateTime::AddMonths(int64_t months) const {
    constexpr int64_t kEndMonth = (kMaxYear + 1) * kMonthsPerYear;
    const int64_t target = Year() * kMonthsPerYear + (Month() - 1) + Clamp(months, -kEndMonth, kEndMonth);
    if (target < kMonthsPerYear) {
        return MinValue();
    }
    if (target >= kEndMonth) {
        return MaxValue();
    }

    const auto year = static_cast<int>(target / kMonthsPerYear);
    const auto month = static_cast<int>(target % kMonthsPerYear) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > kMonthsPerYear) {
        throw std::out_of_range(fmt::format("No such month: {}", month));
    }
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

std::string DateTime::ToString() const {
    return ToString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view pattern) const {
    return TimeText::ExpandPattern(pattern, [this](char letter, int count) -> std::optional<std::string> {
        switch (letter) {
            case 'y':
                return TimeText::Padded(count <= 2 ? Year() % 100 : Year(), count);
            case 'M':
                return NumberOrName(Month(), kMonthNames[Month() - 1], count);
            case 'd':
                return NumberOrName(Day(), kDayNames[static_cast<size_t>(DayOfWeek())], count);
            case 'H':
                return TimeText::Padded(Hour(), count);
            case 'h':
                return TimeText::Padded((Hour() + 11) % 12 + 1, count);
            case 'm':
                return TimeText::Padded(Minute(), count);
            case 's':
                return TimeText::Padded(Second(), count);
            case 'f':
                return TimeText::Fraction(ticks, count);
            case 't':
                return std::string(Hour() < 12 ? "AM" : "PM").substr(0, count);
            default:
                return std::nullopt;
        }
    });
}

std::string DateTime::ToIsoString() const {
    return ToString("yyyy-MM-ddTHH:mm:ss") + TrimEnd(ToString(".fffffff"), ".0") + 'Z';
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    TimeText::Reader reader(TrimView(text));
    const int year = reader.Number(4, 4);
    reader.Expect('-');
    const int month = reader.Number(2, 2);
    reader.Expect('-');
    const int day = reader.Number(2, 2);

    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    TimeSpan zoneOffset;
    if (reader.Accept('T') || reader.Accept(' ')) {
        hour = reader.Number(2, 2);
        reader.Expect(':');
        minute = reader.Number(2, 2);
        if (reader.Accept(':')) {
            second = reader.Number(2, 2);
            fraction = reader.Accept('.') ? reader.FractionTicks() : 0;
        }
        zoneOffset = ReadZoneOffset(reader);
    }

    if (!reader.Succeeded() || !Exists(year, month, day, hour, minute, second)) {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second).AddTicks(fraction) - zoneOffset;
}

}  // namespace grix
