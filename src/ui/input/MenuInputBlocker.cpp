/*
 * Collects blocking requests in one flag and copies it to the touch catcher in OnFrame, so a
 * request takes effect there and not at the call.
 */
#include "ui/input/MenuInputBlocker.h"

#include "base/Archive.h"

namespace grix {

void MenuInputBlocker::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blocker);
}

void MenuInputBlocker::AllowInput(float delay) {
    blockInput = false;
    if (delay > 0) {
        unblockIn = delay;
    }
}

void MenuInputBlocker::Update(float deltaTime) {
    if (unblockIn > 0) {
        unblockIn -= deltaTime;
        if (unblockIn < 0) {
            blockInput = false;
        }
    }
}

void MenuInputBlocker::OnFrame() {
    // While a status function is set, its answer replaces whatever the block and allow calls or
    // the delay left in the flag.
    if (getBlockInputStatus) {
        blockInput = getBlockInputStatus();
    }
    if (blocker->IsEnabled() != blockInput) {
        blocker->SetEnabled(blockInput);
    }
}

}  // namespace grix
