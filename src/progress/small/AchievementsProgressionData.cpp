/*
 * Archives the achievement percentages as a single map field.
 */
#include "progress/small/AchievementsProgressionData.h"

#include "base/Archive.h"

namespace grix {

void AchievementsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, achievements);
}

}  // namespace grix
