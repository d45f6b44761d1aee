/*
 * Polls the child count each late frame, so a node that starts childless goes at the first check.
 */
#include "presentation/effects/KillWhenNoChildren.h"

namespace grix {

void KillWhenNoChildren::OnLateFrame() {
    if (GetNode().ChildCount() == 0) {
        GetNode().Destroy();
    }
}

}  // namespace grix
