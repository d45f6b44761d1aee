#pragma once

#include <cstdint>
#include <optional>

#include "base/DateTime.h"

namespace grix {
inline namespace LongExtension {

/// A time stamp of the server or the content. Like all DateTime arithmetic it stops at the years 1 and 9999.
constexpr DateTime ToDateTimeUtcFromUnixMs(int64_t unixMillis) {
    return DateTime::FromUnixMilliseconds(unixMillis);
}

constexpr std::optional<DateTime> ToDateTimeUtcFromUnixMs(std::optional<int64_t> unixMillis) {
    return unixMillis ? std::optional(ToDateTimeUtcFromUnixMs(*unixMillis)) : std::nullopt;
}

}  // namespace LongExtension
}  // namespace grix
