/*
 * Archives the sacrificer, taking the starting posX and attackDelay from a default-constructed
 * state to match the header.
 */
#include "progress/small/SacrificerState.h"

#include "base/Archive.h"

namespace grix {

void SacrificerState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, hp);
    archive.FieldStartingAt("posX", posX, SacrificerState().posX);
    archive.FieldStartingAt("attackDelay", attackDelay, SacrificerState().attackDelay);
}

}  // namespace grix
