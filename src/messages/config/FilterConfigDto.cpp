/*
 * Lists the filter records' fields for the archive.
 */
#include "messages/config/FilterConfigDto.h"

#include "base/Archive.h"

namespace grix {

// The bounds are optional, so an absent min differs from a min of 0, which shuts out negative
// values.
void FilterIntPropertyDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, propertyName, min, max);
}

void FilterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tags, ints, invert);
}

void LineupFilterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, min, max, filters);
}

void LineupFilterConfigSmallDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, min, max, unitFilterId);
}

}  // namespace grix
