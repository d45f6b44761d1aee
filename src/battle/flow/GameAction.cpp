/*
 * Hands all five fields of an action to the archive.
 */
#include "battle/flow/GameAction.h"

#include "base/Archive.h"

namespace grix {

void GameAction::Describe(Archive& archive) {
    GRIX_FIELDS(archive, side, type, target, value, element);
}

}  // namespace grix
