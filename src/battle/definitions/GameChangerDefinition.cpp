/*
 * Ties the three default game changer references to their data keys.
 */
#include "battle/definitions/GameChangerDefinition.h"

namespace grix {

void StandardGameChangers::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHuntGameChanger, treasureCavesGameChanger, bossArenaGameChanger);
}

}  // namespace grix
