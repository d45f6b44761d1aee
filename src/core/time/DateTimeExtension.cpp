/*
 * Converts between DateTime and Unix time, as numbers or as text. Writing is a plain hand-over,
 * whereas reading tells apart an empty text, which gives no value, from one that is no number or
 * lies out of range, which throws.
 */
#include "core/time/DateTimeExtension.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Rounding.h"

namespace grix::DateTimeExtension {

int64_t ToMillisSince1970Long(DateTime time) {
    return time.ToUnixMilliseconds();
}

int64_t ToSecondsSince1970Long(DateTime time) {
    return time.ToUnixSeconds();
}

std::string ToMillisSince1970(DateTime time) {
    return fmt::to_string(time.ToUnixMilliseconds());
}

}  // namespace grix::DateTimeExtension

namespace grix::StringExtension {

std::optional<DateTime> ToDateTimeUtcFromUnixMs(std::string_view unixMillisString) {
    if (unixMillisString.empty()) {
        return std::nullopt;
    }

    // A double holds whole numbers exactly up to 2^53, so a millisecond count below that loses
    // nothing here.
    const std::optional<double> number = TryParse<double>(unixMillisString);
    if (!number) {
        throw std::invalid_argument(
            fmt::format("Cannot parse \"{}\" as a number for DateTime conversion", unixMillisString));
    }

    const int64_t milliseconds = TruncateToInt64(RoundHalfAway(*number));
    // Tested after the rounding, on the value that is converted; both limits themselves are
    // accepted.
    if (milliseconds < DateTime::MinValue().ToUnixMilliseconds() ||
        milliseconds > DateTime::MaxValue().ToUnixMilliseconds()) {
        throw std::out_of_range(fmt::format("\"{}\" lies outside the range of a DateTime", unixMillisString));
    }
    return DateTime::FromUnixMilliseconds(milliseconds);
}

}  // namespace grix::StringExtension
