/*
 * Keeps a requested fast-forward and a developer override as two flags, either of which makes
 * IsFastForwarding answer true. That question is not a plain getter: it runs the owner's action on
 * each true answer. While the override is on, both requests and stops are ignored.
 */
#include "ui/widgets/animation/FastForwardController.h"

namespace grix {

void FastForwardController::FastForward() {
    if (!isEnabled || isDebugOverrideFastForwarding || isFastForwarding) {
        return;
    }
    isFastForwarding = true;
    onFastForward();
}

void FastForwardController::StopFastForwarding() {
    if (isDebugOverrideFastForwarding || !isFastForwarding) {
        return;
    }
    isFastForwarding = false;
    onStop();
}

bool FastForwardController::IsFastForwarding() {
    if (!isFastForwarding && !isDebugOverrideFastForwarding) {
        return false;
    }
    onFastForward();
    return true;
}

void FastForwardController::DebugOverrideFastForward(bool enable) {
    if (enable) {
        if (!isFastForwarding) {
            onFastForward();
        }
    } else {
        // Switching the override off also drops a tapped fast-forward.
        isFastForwarding = false;
        onStop();
    }
    isDebugOverrideFastForwarding = enable;
}

}  // namespace grix
