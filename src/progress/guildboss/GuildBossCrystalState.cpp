/*
 * Archives a crystal's encounter type together with its remaining health percentage.
 */
#include "progress/guildboss/GuildBossCrystalState.h"

#include "base/Archive.h"

namespace grix {

void GuildBossCrystalState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, healthPercent);
}

}  // namespace grix
