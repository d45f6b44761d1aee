/*
 * Gives the archive the buff list and the four fields of each buff in it.
 */
#include "messages/state/BuffsStateDto.h"

#include "base/Archive.h"

namespace grix {

void BuffStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffId, numUsagesLeft, start, end);
}

void BuffsStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffs);
}

}  // namespace grix
