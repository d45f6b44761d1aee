/*
 * Reaches the root and, through it, the game config; HasContent can be asked of a detached or
 * unbound record, while Root and Content require what they return.
 */
#include "progress/ProgressRecord.h"

#include "base/Require.h"
#include "progress/UserProgressionData.h"

namespace grix {

UserProgressionData& ProgressRecord::Root() const {
    return Required(userProgressionData, "the record is attached to a player record");
}

bool ProgressRecord::HasContent() const {
    return userProgressionData != nullptr && userProgressionData->GetGameConfig() != nullptr;
}

const GameConfig& ProgressRecord::Content() const {
    return Required(Root().GetGameConfig(), "the player record is bound to the content");
}

}  // namespace grix
