/*
 * Hands the two battle seeds to the archive, gameplaySeed first.
 */
#include "messages/client/StartGameSeeds.h"

#include "base/Archive.h"

namespace grix {

void StartGameSeeds::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameplaySeed, unitLootSeed);
}

}  // namespace grix
