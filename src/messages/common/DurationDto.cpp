/*
 * Converts a four-part duration to a TimeSpan and lists its parts for the archive.
 */
#include "messages/common/DurationDto.h"

#include "base/Archive.h"

namespace grix {

TimeSpan DurationDto::GetTimeSpan() const {
    return TimeSpan(days, hours, minutes, seconds);
}

// Tests each part, not the sum: 1 minute with -60 seconds is not default.
bool DurationDto::IsDefault() const {
    return days == 0 && hours == 0 && minutes == 0 && seconds == 0;
}

void DurationDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, days, hours, minutes, seconds);
}

}  // namespace grix
