/*
 * Formats a slot's two ends as text and names the fields that an Archive handles.
 */
#include "content/schedules/TimeSlot.h"

#include "base/Archive.h"

namespace grix {

std::string TimeSlot::ToString() const {
    return fmt::format("Start: {} End: {}", start, end);
}

void TimeSlot::Describe(Archive& archive) {
    GRIX_FIELDS(archive, start, end);
}

}  // namespace grix
