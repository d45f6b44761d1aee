/*
 * Turns time spans and countdown numbers into zero-padded text and does whole-number arithmetic on
 * spans.
 */
#include "core/time/TimeSpanExtensions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace grix::TimeString {

std::string GetCachedStringValue(int fromInt, bool leadingZero) {
    // The inner braces take the width from the last argument: 7 gives "07" at width 2 and "7" at
    // width 1, while 123 keeps its three digits.
    return fmt::format("{:0{}}", fromInt, leadingZero ? 2 : 1);
}

}  // namespace grix::TimeString

namespace grix::TimeSpanExtensions {

std::string FastHourMinuteSecondFormat(TimeSpan value) {
    return fmt::format("{:02}:{:02}:{:02}", value.Hours(), value.Minutes(), value.Seconds());
}

int NumTimeSpanDurationsPassed(TimeSpan value, TimeSpan subDuration) {
    if (subDuration == TimeSpan::Zero()) {
        return 0;
    }

    // Dividing the smallest span by -1 would trap.
    const int64_t count = subDuration.Ticks() == -1 ? (-value).Ticks() : value.Ticks() / subDuration.Ticks();
    if (count < std::numeric_limits<int>::min()) {
        throw std::overflow_error(fmt::format("Too many durations of {} in {}", subDuration, value));
    }
    // The division truncates toward zero, so 90 seconds by 60 give 1 and -90 give -1.
    return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

TimeSpan Multiply(TimeSpan value, int64_t multiplier) {
    return value * multiplier;
}

}  // namespace grix::TimeSpanExtensions
