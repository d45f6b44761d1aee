/*
 * Archives the list of config variations as its single field.
 */
#include "progress/small/GameConfigProgressionData.h"

#include "base/Archive.h"

namespace grix {

void GameConfigProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, variations);
}

}  // namespace grix
