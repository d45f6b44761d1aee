#pragma once

#include <cstdint>
#include <string>

#include "base/TimeSpan.h"

namespace grix::TimeString {

/// A countdown's number: "7" or, with `leadingZero`, "07". Short enough never to allocate.
std::string GetCachedStringValue(int fromInt, bool leadingZero);

}  // namespace grix::TimeString

namespace grix::TimeSpanExtensions {

/// "02:03:04". Whole days are not shown.
std::string FastHourMinuteSecondFormat(TimeSpan value);

/// How many whole `subDuration`s fit into `value`, at most INT_MAX; 0 for a zero `subDuration`.
/// Throws std::overflow_error below INT_MIN.
int NumTimeSpanDurationsPassed(TimeSpan value, TimeSpan subDuration);

TimeSpan Multiply(TimeSpan value, int64_t multiplier);

}  // namespace grix::TimeSpanExtensions
