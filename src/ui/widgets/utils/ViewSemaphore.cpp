/*
 * A flag and a countdown together make the lock: the flag says it is held, and a countdown above 0
 * says that Update will free it.
 */
#include "ui/widgets/utils/ViewSemaphore.h"

#include "core/logging/GrixLogger.h"
#include "ui/input/MenuInputBlocker.h"

namespace grix {

bool ViewSemaphore::Lock() {
    if (locked) {
        return false;
    }
    locked = true;
    return true;
}

bool ViewSemaphore::LockWithInputBlocking(MenuInputBlocker& menuInputBlocker) {
    // A failed attempt leaves the input alone, as the block belongs to the present holder.
    if (!Lock()) {
        return false;
    }
    menuInputBlocker.BlockInput();
    return true;
}

void ViewSemaphore::Release(float delay, bool expectLocked) {
    if ((expectLocked && !locked) || unlockIn > 0) {
        GrixLogger::LogError("ViewSemaphore is not locked");
    }
    if (!locked) {
        // Nothing is held: a countdown would free whoever takes the lock meanwhile.
        return;
    }
    if (delay > 0) {
        unlockIn = delay;
    } else {
        Free();
    }
}

void ViewSemaphore::ReleaseWithInputBlocking(MenuInputBlocker& menuInputBlocker, float delay) {
    Release(delay, true);
    menuInputBlocker.AllowInput(delay);
}

void ViewSemaphore::ReleaseIfLocked() {
    if (locked) {
        Free();
    }
}

void ViewSemaphore::Update(float deltaTime) {
    if (unlockIn > 0) {
        unlockIn -= deltaTime;
        // With 0.5 left and steps of 0.2, the third step reaches about -0.1 and frees the lock;
        // Free then sets the countdown back to 0.
        if (unlockIn <= 0) {
            Free();
        }
    }
}

void ViewSemaphore::Free() {
    locked = false;
    unlockIn = 0;
}

}  // namespace grix
