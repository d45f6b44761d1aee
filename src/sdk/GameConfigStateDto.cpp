/*
 * Names the fields of the game config state to an Archive.
 */
#include "sdk/GameConfigStateDto.h"

#include "base/Archive.h"

namespace grix {

void GameConfigStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, multiHashVersion, gameConfigVersion, variations);
}

}  // namespace grix
