#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

// On the wire and in saves a time is the milliseconds since 1970 as decimal text.
//
//     request.startedOn = DateTimeExtension::ToMillisSince1970(TimeManager::ServerTimeUtc());
//     std::optional<DateTime> endsOn = StringExtension::ToDateTimeUtcFromUnixMs(response.endsOn);

namespace grix::DateTimeExtension {

int64_t ToMillisSince1970Long(DateTime time);
int64_t ToSecondsSince1970Long(DateTime time);
std::string ToMillisSince1970(DateTime time);

}  // namespace grix::DateTimeExtension

namespace grix::StringExtension {

/// Nothing for an empty text. Throws std::invalid_argument for a text that is no number and std::out_of_range for a
/// time outside the years 1 to 9999.
std::optional<DateTime> ToDateTimeUtcFromUnixMs(std::string_view unixMillisString);

}  // namespace grix::StringExtension
