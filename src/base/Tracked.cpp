/*
 * Shares one lazily made flag among an object's tokens; EndTracking clears and drops it, so later
 * tokens start afresh.
 */
#include "base/Tracked.h"

namespace grix {

LifeToken Tracked::Life() const {
    if (alive == nullptr) {
        alive = std::make_shared<bool>(true);
    }
    return LifeToken(alive);
}

void Tracked::EndTracking() {
    if (alive != nullptr) {
        *alive = false;
        alive.reset();
    }
}

}  // namespace grix
